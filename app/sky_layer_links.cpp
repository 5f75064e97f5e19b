/*
 * Takes the data object's pointers as they stand at the call.
 */
#include "app/sky_layer_links.h"

#include "app/app_data.h"

CSkyLayerLinks CSkyLayerLinks::FromAppData(const CSkyViewState* frame)
{
    return {GetAppData()->GetProjection(), GetAppData()->GetDrawTools(), frame};
}
