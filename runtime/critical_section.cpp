/*
 * Ties initialising and deleting one heap-held platform section to the object's lifetime; enter
 * blocks while another thread owns the section.
 */
#include "runtime/critical_section.h"

#include "platform/kernel/threads.h"

CriticalSection::CriticalSection() : section_(std::make_unique<CRITICAL_SECTION>())
{
    InitializeCriticalSection(section_.get());
}

CriticalSection::~CriticalSection() { DeleteCriticalSection(section_.get()); }

void CriticalSection::enter() { EnterCriticalSection(section_.get()); }

void CriticalSection::leave() { LeaveCriticalSection(section_.get()); }
