// Mutexes, and the cross-process lock behind a named one.
//
// Within the process a mutex is owner and count under waitMutex(). A named
// mutex adds an exclusive lock (flock) on a file in the user's private
// run-time folder, taken when a thread of this process first owns it and
// dropped when the last ownership is released, so another process that uses
// the same name and device root waits meanwhile. The host drops the lock when
// a process ends, however it ends.
#include "platform/base/codepage.h"
#include "platform/base/errors.h"
#include "platform/kernel/device_storage.h"
#include "platform/kernel/threads.h"
#include "platform/kernel/waitable_object.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>

namespace platform::kernel {
namespace {

// The user's private folder for lock files: $XDG_RUNTIME_DIR, else a folder
// of our own in /tmp that only this user may use.
std::string lockFolder()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') {
        struct stat info;
        if (stat(runtime, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid())
            return runtime;
    }
    const std::string folder = "/tmp/pelmora-" + std::to_string(getuid());
    mkdir(folder.c_str(), 0700);
    struct stat info;
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
        (info.st_mode & 0077) != 0)
        return {};
    return folder;
}

// FNV-1a, 64 bits: the file name stands for the name and device root without
// carrying any of their characters into the host path.
std::uint64_t fnv1a(const std::string& bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

} // namespace

std::string namedMutexLockPath(std::u16string_view name)
{
    const std::string folder = lockFolder();
    if (folder.empty())
        return {};
    const std::string key = device_root().string() + '\0' + platform::utf8_from_utf16(name);
    char file[64];
    std::snprintf(file, sizeof file, "/pelmora-mutex-%016llx.lock", static_cast<unsigned long long>(fnv1a(key)));
    return folder + file;
}

namespace {

class MutexObject final : public WaitableObject {
public:
    MutexObject(std::u16string name, int lockFile) : name_(std::move(name)), lockFile_(lockFile) {}
    ~MutexObject() override
    {
        if (lockFile_ >= 0)
            ::close(lockFile_);
    }

    const std::u16string& name() const { return name_; }

    bool isSignalled() const override { return owner_ == 0; }

    DWORD wait(std::optional<Tick> deadline) override
    {
        const DWORD self = GetCurrentThreadId();
        {
            std::unique_lock lock(waitMutex());
            if (!waitForCondition(lock, deadline, [&] { return owner_ == 0 || owner_ == self; }))
                return WAIT_TIMEOUT;
            if (owner_ == self) {
                ++count_;
                return WAIT_OBJECT_0;
            }
            owner_ = self; // this process's threads now wait for us
            count_ = 1;
        }
        if (takeProcessLock(deadline))
            return WAIT_OBJECT_0;
        {
            std::lock_guard lock(waitMutex());
            owner_ = 0;
            count_ = 0;
        }
        wakeWaiters();
        return WAIT_TIMEOUT;
    }

    bool release()
    {
        const DWORD self = GetCurrentThreadId();
        {
            std::lock_guard lock(waitMutex());
            if (owner_ != self) {
                SetLastError(ERROR_NOT_OWNER);
                return false;
            }
            if (--count_ > 0)
                return true;
            if (lockFile_ >= 0)
                flock(lockFile_, LOCK_UN);
            owner_ = 0;
        }
        wakeWaiters();
        return true;
    }

private:
    // Another process gives no wake-up: a timed wait tries again every few
    // milliseconds of real time until the platform clock passes its deadline.
    bool takeProcessLock(std::optional<Tick> deadline)
    {
        if (lockFile_ < 0)
            return true;
        if (!deadline) {
            int result;
            do
                result = flock(lockFile_, LOCK_EX);
            while (result != 0 && errno == EINTR);
            return result == 0;
        }
        for (;;) {
            if (flock(lockFile_, LOCK_EX | LOCK_NB) == 0)
                return true;
            if (errno != EWOULDBLOCK && errno != EINTR)
                return false;
            if (clock().now() >= *deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    const std::u16string name_;
    const int lockFile_; // -1 for an unnamed mutex
    DWORD owner_ = 0;    // under waitMutex()
    int count_ = 0;
};

// The named mutexes this process has open, so that every CreateMutex of a
// name reaches one object (and one lock file descriptor: the host's lock is
// held per open file).
struct NamedMutexes {
    std::mutex mutex;
    std::map<std::u16string, std::weak_ptr<MutexObject>> byName;
};

NamedMutexes& namedMutexes()
{
    static NamedMutexes* const instance = new NamedMutexes; // never destroyed
    return *instance;
}

std::shared_ptr<MutexObject> openNamedMutex(const std::u16string& name, bool* existed)
{
    NamedMutexes& named = namedMutexes();
    std::lock_guard lock(named.mutex);
    std::erase_if(named.byName, [](const auto& entry) { return entry.second.expired(); });
    if (auto found = named.byName.find(name); found != named.byName.end()) {
        *existed = true;
        return found->second.lock();
    }
    const std::string path = namedMutexLockPath(name);
    const int file = path.empty() ? -1 : ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    auto object = std::make_shared<MutexObject>(name, file);
    named.byName.emplace(name, object);
    *existed = false;
    return object;
}

} // namespace
} // namespace platform::kernel

using namespace platform::kernel;

HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCWSTR name)
{
    std::shared_ptr<MutexObject> mutex;
    bool existed = false;
    if (name && *name) {
        mutex = openNamedMutex(name, &existed);
        if (!mutex)
            return nullptr;
    } else {
        mutex = std::make_shared<MutexObject>(std::u16string(), -1);
    }
    HANDLE handle = openHandle(mutex);
    if (!handle)
        return nullptr;
    if (!existed && initialOwner && mutex->wait(deadlineAfter(0)) != WAIT_OBJECT_0)
        existed = true; // another process holds it: it existed before us
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

BOOL ReleaseMutex(HANDLE mutex)
{
    std::shared_ptr<MutexObject> object = objectFromHandleAs<MutexObject>(mutex);
    return object && object->release() ? TRUE : FALSE;
}
