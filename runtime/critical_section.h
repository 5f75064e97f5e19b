// A critical section: one thread at a time, and the owning thread may enter
// again (it leaves as often as it entered).
#pragma once

#include <memory>

struct CRITICAL_SECTION;

class CriticalSection {
public:
    CriticalSection();
    ~CriticalSection();
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void enter();
    void leave();

    // Holds the section for its own lifetime.
    class Hold {
    public:
        explicit Hold(CriticalSection& section) : section_(section) { section_.enter(); }
        ~Hold() { section_.leave(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        CriticalSection& section_;
    };

private:
    // In its own heap block, so the platform's section never moves.
    std::unique_ptr<CRITICAL_SECTION> section_;
};
