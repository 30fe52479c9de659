/*
 * Keeps a process-wide table that maps numeric handles to opened HID connections, and builds the
 * synchronous and overlapped calls on it. Each call looks up its entry under the table lock and
 * then works on the connection without that lock, holding a shared_ptr so that a close meanwhile
 * cannot free the entry. An overlapped read only records its buffer and completion in the entry.
 * The device read itself happens inside HidWaitForCompletion on the waiting thread, which then
 * clears the pending flag and runs the completion. Close and cancel clear that flag under the
 * entry lock, so the waiter checks it again after reading, and a close also parks the completion
 * in the aborted map for a wait to run.
 */
#include "framework/hid/HidFile.h"

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace dsp {
namespace {

// One open handle. access and overlapped are set at creation and read without a lock. The read
// fields describe the single pending overlapped read, and lastBytes and lastError hold the result
// that HidGetOverlappedResult reports.
struct HandleEntry {
    std::shared_ptr<IHidConnection> connection;
    unsigned access = 0;
    bool overlapped = false;

    std::mutex lock;  // guards the overlapped state below
    bool readPending = false;
    std::uint8_t* readBuffer = nullptr;
    std::uint32_t readSize = 0;
    THidCompletionRoutine readCompletion;
    std::uint32_t lastBytes = 0;
    std::uint32_t lastError = ERROR_SUCCESS;
};

struct HandleTable {
    std::mutex lock;
    std::map<THidHandle, std::shared_ptr<HandleEntry>> entries;
    // The completions of reads whose handle was closed while they were pending: the next wait on
    // the handle runs them as aborted, as it would have had the close come during the wait. Only
    // the routine is kept: the connection (the device's descriptors) goes with the handle.
    std::map<THidHandle, THidCompletionRoutine> aborted;
    // Handles count up from here and the counter only grows, so a closed handle's number is not
    // handed out again while it lasts.
    THidHandle next = 0x100;
};

HandleTable& Table() {
    // Created on first use and never deleted, so the table still exists for calls made during
    // static destruction.
    static HandleTable* t = new HandleTable;
    return *t;
}

// Returns a shared owner, so the entry and its connection outlive a close that happens while the
// caller is still using them.
std::shared_ptr<HandleEntry> Find(THidHandle handle) {
    HandleTable& t = Table();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.entries.find(handle);
    if (it == t.entries.end()) return nullptr;
    return it->second;
}

// Runs the completion of a read whose handle was closed while it was pending, as aborted; false
// when the handle left none.
bool CompleteAborted(THidHandle handle) {
    THidCompletionRoutine completion;
    {
        HandleTable& t = Table();
        std::lock_guard<std::mutex> guard(t.lock);
        auto it = t.aborted.find(handle);
        if (it == t.aborted.end()) return false;
        completion = std::move(it->second);
        t.aborted.erase(it);
    }
    // The last error is set before the routine runs, so code inside the completion sees the abort.
    HidSetLastError(ERROR_OPERATION_ABORTED);
    if (completion) completion(ERROR_OPERATION_ABORTED, 0);
    return true;
}

std::shared_ptr<HandleEntry> FindOrFail(THidHandle handle) {
    auto entry = Find(handle);
    if (!entry) HidSetLastError(ERROR_INVALID_HANDLE);
    return entry;
}

}  // namespace

THidHandle HidCreateFile(const std::string& path, unsigned access, bool overlapped) {
    // Open runs before the table lock is taken, so lookups for other handles are not held up by
    // it.
    std::unique_ptr<IHidConnection> connection = CurrentHidBackend()->Open(path, access);
    if (!connection) return kInvalidHidHandle;
    auto entry = std::make_shared<HandleEntry>();
    entry->connection = std::move(connection);
    entry->access = access;
    entry->overlapped = overlapped;
    HandleTable& t = Table();
    std::lock_guard<std::mutex> guard(t.lock);
    THidHandle handle = t.next++;
    t.entries[handle] = entry;
    HidSetLastError(ERROR_SUCCESS);
    return handle;
}

bool HidCloseHandle(THidHandle handle) {
    std::shared_ptr<HandleEntry> entry;
    {
        HandleTable& t = Table();
        std::lock_guard<std::mutex> guard(t.lock);
        auto it = t.entries.find(handle);
        if (it == t.entries.end()) {
            HidSetLastError(ERROR_INVALID_HANDLE);
            return false;
        }
        entry = it->second;
        // The entry lock is taken inside the table lock, and nothing here takes them in the other
        // order. The erase and the parking happen together, so a waiter that finds the handle gone
        // also finds its aborted completion.
        t.entries.erase(it);
        std::lock_guard<std::mutex> pending(entry->lock);
        if (entry->readPending) {
            entry->readPending = false;
            entry->lastBytes = 0;
            entry->lastError = ERROR_OPERATION_ABORTED;
            t.aborted[handle] = std::move(entry->readCompletion);
            // A moved-from std::function has an unspecified state, so it is cleared explicitly.
            entry->readCompletion = nullptr;
        }
    }
    // Ends a wait on the connection now; the connection closes when the last call that still
    // uses it returns.
    entry->connection->Interrupt();
    return true;
}

std::shared_ptr<IHidConnection> HidConnectionOf(THidHandle handle) {
    auto entry = Find(handle);
    return entry ? entry->connection : nullptr;
}

bool HidReadFile(THidHandle handle, void* buffer, std::uint32_t toRead, std::uint32_t* bytesRead) {
    auto entry = FindOrFail(handle);
    // The count is zeroed before any check, so every failure reports 0 bytes.
    if (bytesRead != nullptr) *bytesRead = 0;
    if (!entry) return false;
    if ((entry->access & kHidAccessRead) == 0) {
        HidSetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    std::uint32_t got = 0;
    // A timeout of -1 is passed for the blocking wait. Any result other than Data counts as
    // failure.
    if (entry->connection->Read(static_cast<std::uint8_t*>(buffer), toRead, -1, got) !=
        THidReadResult::Data)
        return false;
    if (bytesRead != nullptr) *bytesRead = got;
    return true;
}

bool HidWriteFile(THidHandle handle, const void* buffer, std::uint32_t toWrite,
                  std::uint32_t* bytesWritten) {
    auto entry = FindOrFail(handle);
    if (bytesWritten != nullptr) *bytesWritten = 0;
    if (!entry) return false;
    if ((entry->access & kHidAccessWrite) == 0) {
        HidSetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    std::uint32_t written = 0;
    if (!entry->connection->Write(static_cast<const std::uint8_t*>(buffer), toWrite, written))
        return false;
    if (bytesWritten != nullptr) *bytesWritten = written;
    return true;
}

bool HidDeviceIoControl(THidHandle handle, std::uint32_t, const void*, std::uint32_t, void*,
                        std::uint32_t, std::uint32_t* bytesReturned) {
    if (bytesReturned != nullptr) *bytesReturned = 0;
    if (!FindOrFail(handle)) return false;
    HidSetLastError(ERROR_NOT_SUPPORTED);
    return false;
}

bool HidReadFileEx(THidHandle handle, void* buffer, std::uint32_t toRead,
                   THidCompletionRoutine completion) {
    auto entry = FindOrFail(handle);
    if (!entry) return false;
    // A handle that is not overlapped gets ERROR_INVALID_PARAMETER. An overlapped handle without
    // read access gets ERROR_ACCESS_DENIED.
    if (!entry->overlapped || (entry->access & kHidAccessRead) == 0) {
        HidSetLastError(entry->overlapped ? ERROR_ACCESS_DENIED : ERROR_INVALID_PARAMETER);
        return false;
    }
    std::lock_guard<std::mutex> guard(entry->lock);
    // A second read fails rather than replace the first one's buffer and completion.
    if (entry->readPending) {
        HidSetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    entry->readPending = true;
    entry->readBuffer = static_cast<std::uint8_t*>(buffer);
    entry->readSize = toRead;
    entry->readCompletion = std::move(completion);
    entry->lastBytes = 0;
    // ERROR_IO_PENDING stays until a wait, cancel or close settles the read.
    entry->lastError = ERROR_IO_PENDING;
    return true;
}

bool HidWriteFileEx(THidHandle handle, const void* buffer, std::uint32_t toWrite,
                    THidCompletionRoutine completion) {
    auto entry = FindOrFail(handle);
    if (!entry) return false;
    if (!entry->overlapped || (entry->access & kHidAccessWrite) == 0) {
        HidSetLastError(entry->overlapped ? ERROR_ACCESS_DENIED : ERROR_INVALID_PARAMETER);
        return false;
    }
    std::uint32_t written = 0;
    // The write is done synchronously, and the completion runs on this thread before the call
    // returns true.
    const bool ok =
        entry->connection->Write(static_cast<const std::uint8_t*>(buffer), toWrite, written);
    if (!ok) return false;
    if (completion) completion(ERROR_SUCCESS, written);
    return true;
}

std::uint32_t HidWaitForCompletion(THidHandle handle, std::uint32_t ms) {
    auto entry = Find(handle);
    std::uint8_t* buffer = nullptr;
    std::uint32_t size = 0;
    bool pending = false;
    if (entry) {
        // Buffer and size are copied so that Read runs without the entry lock. Holding it would
        // block cancel and close for the whole wait.
        std::lock_guard<std::mutex> guard(entry->lock);
        pending = entry->readPending;
        buffer = entry->readBuffer;
        size = entry->readSize;
    }
    if (!pending) {
        // A handle closed with its read pending, before this wait or while it began.
        if (CompleteAborted(handle)) return WAIT_IO_COMPLETION;
        // Nothing is pending, so the call sleeps the full ms and reports a timeout.
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return 0;
    }

    std::uint32_t bytes = 0;
    const THidReadResult result = entry->connection->Read(buffer, size, int(ms), bytes);
    // The time ran out, so the read stays pending with its buffer untouched and the next wait
    // tries again.
    if (result == THidReadResult::TimedOut) return 0;
    // The error is read straight after Read, before any other call can overwrite it.
    const std::uint32_t error = result == THidReadResult::Data ? ERROR_SUCCESS : HidGetLastError();
    THidCompletionRoutine completion;
    bool stillPending = false;
    {
        std::lock_guard<std::mutex> guard(entry->lock);
        // A cancel or close during Read cleared the flag. In that case the data just read is not
        // reported and the completion is not run here.
        stillPending = entry->readPending;
        if (stillPending) {
            entry->readPending = false;
            entry->lastBytes = result == THidReadResult::Data ? bytes : 0;
            entry->lastError = error;
            completion = std::move(entry->readCompletion);
        }
    }
    // Cancelled meanwhile, or the handle was closed during this wait: a closed handle's read
    // ends now, as aborted.
    if (!stillPending) return CompleteAborted(handle) ? WAIT_IO_COMPLETION : 0;
    // The completion runs outside the entry lock, so it may start the next HidReadFileEx on this
    // handle.
    if (completion) completion(error, bytes);
    return WAIT_IO_COMPLETION;
}

bool HidGetOverlappedResult(THidHandle handle, std::uint32_t* bytes) {
    auto entry = FindOrFail(handle);
    if (bytes != nullptr) *bytes = 0;
    if (!entry) return false;
    std::lock_guard<std::mutex> guard(entry->lock);
    // Pending is checked first, so ERROR_IO_PENDING in lastError is never reported as a failure.
    if (entry->readPending) {
        HidSetLastError(ERROR_IO_INCOMPLETE);
        return false;
    }
    if (entry->lastError != ERROR_SUCCESS) {
        HidSetLastError(entry->lastError);
        return false;
    }
    if (bytes != nullptr) *bytes = entry->lastBytes;
    return true;
}

bool HidCancelIo(THidHandle handle) {
    auto entry = FindOrFail(handle);
    if (!entry) return false;
    std::lock_guard<std::mutex> guard(entry->lock);
    if (entry->readPending) {
        entry->readPending = false;
        entry->lastBytes = 0;
        entry->lastError = ERROR_OPERATION_ABORTED;
        // Unlike a close, a cancel drops the completion without running it, and a wait in progress
        // then returns 0.
        entry->readCompletion = nullptr;
    }
    return true;
}

}  // namespace dsp
