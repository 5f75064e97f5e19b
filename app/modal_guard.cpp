/*
 * Brackets a scope with one BeginModal and one EndModal, looking the host up afresh each time.
 */
#include "app/modal_guard.h"

#include "app/app_data.h"

CModalGuard::CModalGuard()
{
    if (CModalHost* host = GetAppData()->GetModalHost())
        host->BeginModal();
}

CModalGuard::~CModalGuard()
{
    if (CModalHost* host = GetAppData()->GetModalHost())
        host->EndModal();
}
