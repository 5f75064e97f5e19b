// The forms layer as the skin library sees it (the work area, the platform
// flavour, the live forms): installed by the first container, for good.
#pragma once

void install_forms_layer();
