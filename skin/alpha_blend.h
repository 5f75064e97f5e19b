// Pictures with an alpha map are blended pixel by pixel over what is
// already drawn.
#pragma once

class Bitmap32;

// Every pixel of background within both images becomes (foreground x a +
// background x (256 - a)) >> 8 per channel, a the foreground's alpha.
void blend_over(Bitmap32& background, const Bitmap32& foreground);
