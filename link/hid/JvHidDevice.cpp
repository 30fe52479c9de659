/*
 * TJvHidDevice wraps one HID interface with up to three handles: a synchronous one, an overlapped
 * read one and an overlapped write one. They open on demand only while the device is accessible
 * (plugged in and either checked out or being offered to a handler), and strings, descriptors and
 * preparsed data read through them are cached. A checked-out device with a data handler and
 * read-write access runs a TJvHidDeviceReadThread. That thread loops on overlapped reads and
 * passes each report to the handler on the UI thread through Synchronize. Handles sit in atomics
 * so both threads can open and close them, and read threads that cannot be joined are parked and
 * reaped later on the UI thread.
 */
#include "link/hid/JvHidDevice.h"

#include <algorithm>
#include <cstdio>

#include "framework/hid/LanguageNames.h"
#include "framework/hid/Utf16.h"
#include "framework/runtime/MainThread.h"
#include "link/hid/Hid.h"
#include "link/hid/JvHidControllerClass.h"

namespace dsp {
namespace {

// 254 UTF-16 units, passed to the HID string calls as 508 bytes.
constexpr std::uint32_t kStringBufferChars = 254;

// Read threads a device stopped waiting for (UI thread only).
std::vector<TJvHidDeviceReadThread*>& OrphanedThreads() {
    // Allocated once and never freed.
    static auto* threads = new std::vector<TJvHidDeviceReadThread*>;
    return *threads;
}

// Takes the text up to the first NUL, or the whole buffer when there is none, and converts it to
// UTF-8.
std::string BufferText(const std::vector<char16_t>& buffer) {
    std::u16string text;
    for (char16_t c : buffer) {
        if (c == 0) break;
        text.push_back(c);
    }
    return Utf16ToUtf8(text);
}

}  // namespace

// Trailing 0xFFFF words are the untouched fill. The last written word ends the list, and a 0 there
// is its terminator and is not counted: {0x0409, 0, 0xFFFF, ...} gives 1, and an all-0xFFFF buffer
// gives 0.
std::size_t CountLanguageIds(const std::vector<std::uint16_t>& words) {
    for (std::size_t i = words.size(); i-- > 0;) {
        if (words[i] == 0xFFFF) continue;
        return words[i] == 0 ? i : i + 1;
    }
    return 0;
}

TJvHidDevice::TJvHidDevice() {
    // Always throws: a device can only be built from PnP info.
    throw EControllerError("Direct creation of a TJvHidDevice object is not allowed");
}

TJvHidDevice::TJvHidDevice(std::unique_ptr<TJvHidPnPInfo> pnPInfo,
                           TJvHidDeviceController* controller)
    : FMyController(controller), FPnPInfo(std::move(pnPInfo)) {
    try {
        // A device built by the controller starts with the controller-wide data and unplug
        // handlers; SetDataEvent starts no thread yet, because the device is not checked out.
        if (FMyController != nullptr) {
            SetDataEvent(FMyController->FDevDataEvent);
            FUnplug = FMyController->FDevUnplugEvent;
        }
        // Opened as OpenFile does, whatever the device's state.
        if (!OpenInto(FHidFileHandle, kHidAccessRead | kHidAccessWrite, false)) {
            // Falls back to a handle with no access rights; FHasReadWriteAccess then stays false,
            // so StartThread never starts a read thread for this device.
            if (!OpenInto(FHidFileHandle, 0, false))
                throw EControllerError("device cannot be opened");
        } else {
            FHasReadWriteAccess = true;
        }
        // Size is set before HidD_GetAttributes fills the structure.
        FAttributes.Size = sizeof(HIDD_ATTRIBUTES);
        if (HidD_GetAttributes == nullptr || !HidD_GetAttributes(FHidFileHandle, &FAttributes))
            throw EControllerError("device cannot be identified");
        // Only the attributes are kept; the handle stays closed until a later OpenFile.
        CloseFile();
    } catch (...) {
        FMyController = nullptr;  // a half-built device belongs to no list
        CloseAllHandles();
        throw;
    }
}

TJvHidDevice::~TJvHidDevice() {
    // Tells a running DoUnplug that its handler destroyed this device.
    if (destroyedFlag_ != nullptr) *destroyedFlag_ = true;
    // The handlers are saved before they are cleared, so a replacement can inherit them.
    const TJvHidDataEvent savedData = FData;
    const TJvHidPlugEvent savedUnplug = FUnplug;
    // Clearing the data handler stops and joins the read thread before the handles close.
    SetDataEvent(nullptr);
    FUnplug = nullptr;
    CloseAllHandles();
    // exchange takes the pointer out, so the data is freed once.
    if (PHIDP_PREPARSED_DATA data = FPreparsedData.exchange(nullptr);
        data != nullptr && HidD_FreePreparsedData != nullptr)
        HidD_FreePreparsedData(data);

    // A detached device, deleted by the controller itself, ends here.
    if (FMyController == nullptr) return;
    TJvHidDeviceController* controller = FMyController;
    FMyController = nullptr;
    TJvHidDevice* replacement = nullptr;
    // Only a device still plugged in is replaced; an unplugged one just leaves the list through
    // DeviceDestroyed.
    if (IsPluggedIn()) {
        // Someone destroyed a listed device: a fresh object takes its place in the list.
        try {
            // The PnP info moves to the replacement; if the replacement cannot open or identify
            // the device, the original leaves the list instead.
            replacement = new TJvHidDevice(std::move(FPnPInfo), controller);
            replacement->SetDataEvent(savedData);
            replacement->FUnplug = savedUnplug;
            replacement->FThreadSleepTime = FThreadSleepTime.load();
        } catch (const EControllerError&) {
            replacement = nullptr;
        }
    }
    controller->DeviceDestroyed(this, replacement);
}

// Handles may open only while plugged in and either checked out or handed to a controller handler
// through FIsEnumerated.
bool TJvHidDevice::IsAccessible() const { return FIsPluggedIn && (FIsCheckedOut || FIsEnumerated); }

// Checks itself out through its controller's counters; fails for a detached, unplugged or already
// checked-out device.
bool TJvHidDevice::CheckOut() {
    if (FMyController == nullptr || !IsPluggedIn() || IsCheckedOut()) return false;
    FIsCheckedOut = true;
    ++FMyController->FNumCheckedOutDevices;
    --FMyController->FNumCheckedInDevices;
    StartThread();
    return true;
}

// Opens into an empty slot only; if another thread stored a handle meanwhile, the new one is
// closed, so a slot holds at most one handle. True whenever the slot ends up filled.
bool TJvHidDevice::OpenInto(std::atomic<THidHandle>& slot, unsigned access, bool overlapped) {
    if (slot.load() != kInvalidHidHandle) return true;
    THidHandle opened = HidCreateFile(FPnPInfo->DevicePath(), access, overlapped);
    if (opened == kInvalidHidHandle) return false;
    THidHandle expected = kInvalidHidHandle;
    if (!slot.compare_exchange_strong(expected, opened))
        HidCloseHandle(opened);  // another thread was quicker
    return true;
}

bool TJvHidDevice::OpenFile() {
    // Only an accessible device without a synchronous handle opens one; otherwise the call just
    // reports whether a handle is open.
    if (IsAccessible() && FHidFileHandle.load() == kInvalidHidHandle) {
        FHasReadWriteAccess = OpenInto(FHidFileHandle, kHidAccessRead | kHidAccessWrite, false);
        // The fallback has no access rights; FHasReadWriteAccess records which open succeeded.
        if (!FHasReadWriteAccess) OpenInto(FHidFileHandle, 0, false);
        const THidHandle handle = FHidFileHandle.load();
        if (handle != kInvalidHidHandle) {
            // A nonzero stored count is applied to the new handle, then the driver's own count is
            // read back into FNumInputBuffers.
            if (FNumInputBuffers != 0 && HidD_SetNumInputBuffers != nullptr)
                HidD_SetNumInputBuffers(handle, std::uint32_t(FNumInputBuffers.load()));
            std::uint32_t count = 0;
            if (HidD_GetNumInputBuffers != nullptr && HidD_GetNumInputBuffers(handle, &count))
                FNumInputBuffers = std::int32_t(count);
        }
    }
    return FHidFileHandle.load() != kInvalidHidHandle;
}

bool TJvHidDevice::OpenFileEx(TJvHidOpenExMode mode) {
    // Both overlapped modes need an accessible device; read opens read-only with its buffer count,
    // write opens write-only.
    if (!IsAccessible()) return false;
    if (mode == omhRead) {
        // The buffer count is set and read back only when this call opened the handle.
        const bool wasOpen = FHidOverlappedRead.load() != kInvalidHidHandle;
        if (!wasOpen && OpenInto(FHidOverlappedRead, kHidAccessRead, true)) {
            const THidHandle handle = FHidOverlappedRead.load();
            if (FNumOverlappedBuffers != 0 && HidD_SetNumInputBuffers != nullptr)
                HidD_SetNumInputBuffers(handle, std::uint32_t(FNumOverlappedBuffers));
            std::uint32_t count = 0;
            if (HidD_GetNumInputBuffers != nullptr && HidD_GetNumInputBuffers(handle, &count))
                FNumOverlappedBuffers = std::int32_t(count);
        }
        return FHidOverlappedRead.load() != kInvalidHidHandle;
    }
    OpenInto(FHidOverlappedWrite, kHidAccessWrite, true);
    return FHidOverlappedWrite.load() != kInvalidHidHandle;
}

void TJvHidDevice::CloseFile() {
    const THidHandle handle = FHidFileHandle.exchange(kInvalidHidHandle);
    if (handle != kInvalidHidHandle) HidCloseHandle(handle);
    // The buffer count belongs to the handle and is reset with it.
    FNumInputBuffers = 0;
}

void TJvHidDevice::CloseFileEx(TJvHidOpenExMode mode) {
    std::atomic<THidHandle>& slot = mode == omhRead ? FHidOverlappedRead : FHidOverlappedWrite;
    const THidHandle handle = slot.exchange(kInvalidHidHandle);
    if (handle != kInvalidHidHandle) HidCloseHandle(handle);
    if (mode == omhRead) FNumOverlappedBuffers = 0;
}

void TJvHidDevice::CloseAllHandles() {
    CloseFile();
    CloseFileEx(omhRead);
    CloseFileEx(omhWrite);
}

bool TJvHidDevice::CancelIO(TJvHidOpenExMode mode) {
    const THidHandle handle =
        mode == omhRead ? FHidOverlappedRead.load() : FHidOverlappedWrite.load();
    // False when the chosen overlapped handle is not open.
    return handle != kInvalidHidHandle && HidCancelIo(handle);
}

std::string TJvHidDevice::VendorName() {
    // Read once and cached; an empty result is tried again on the next call. The synchronous
    // handle is closed afterwards, even if it was open before the call.
    if (FVendorName.empty() && OpenFile()) {
        std::vector<char16_t> buffer(kStringBufferChars, 0);
        // The size argument is in bytes, two per UTF-16 unit.
        if (HidD_GetManufacturerString(FHidFileHandle, buffer.data(),
                                       std::uint32_t(buffer.size() * 2)))
            FVendorName = BufferText(buffer);
        CloseFile();
    }
    return FVendorName;
}

std::string TJvHidDevice::ProductName() {
    if (FProductName.empty() && OpenFile()) {
        std::vector<char16_t> buffer(kStringBufferChars, 0);
        if (HidD_GetProductString(FHidFileHandle, buffer.data(), std::uint32_t(buffer.size() * 2)))
            FProductName = BufferText(buffer);
        CloseFile();
    }
    return FProductName;
}

// String 0 of the device: its language IDs, in a buffer filled with 0xFFFF beforehand.
std::vector<std::uint16_t> TJvHidDevice::ReadLanguageWords() {
    std::vector<char16_t> buffer(kStringBufferChars, 0xFFFF);
    // Uses the synchronous handle as it stands; each caller opens it first.
    if (!HidD_GetIndexedString(FHidFileHandle, 0, buffer.data(), std::uint32_t(buffer.size() * 2)))
        return {};
    return std::vector<std::uint16_t>(buffer.begin(), buffer.end());
}

std::string TJvHidDevice::SerialNumber() {
    if (FSerialNumber.empty() && OpenFile()) {
        std::vector<char16_t> serial(kStringBufferChars, 0);
        if (HidD_GetSerialNumberString(FHidFileHandle, serial.data(),
                                       std::uint32_t(serial.size() * 2))) {
            const std::vector<std::uint16_t> languages = ReadLanguageWords();
            const std::size_t count = CountLanguageIds(languages);
            // A device without language IDs has no string to trust; some answer the serial
            // request with the language list itself.
            bool differs = false;
            // Compares only the first count units. For languages {0x0409, 0}, count is 1, and a
            // serial that starts with 0x0409 is not kept.
            for (std::size_t i = 0; i < count; ++i) differs = differs || serial[i] != languages[i];
            if (count > 0 && differs) FSerialNumber = BufferText(serial);
        }
        CloseFile();
    }
    return FSerialNumber;
}

std::string TJvHidDevice::GetDeviceStringUnicode(std::uint8_t index) {
    // Index 0 holds the language list, not a string, so it gives empty text; the handle stays open
    // after this call.
    if (index == 0 || !OpenFile()) return {};
    std::vector<char16_t> buffer(kStringBufferChars, 0);
    if (!HidD_GetIndexedString(FHidFileHandle, index, buffer.data(),
                               std::uint32_t(buffer.size() * 2)))
        return {};
    return BufferText(buffer);
}

std::string TJvHidDevice::GetDeviceStringAnsi(std::uint8_t index) {
    // Same read as the Unicode one; the text comes back as UTF-8 either way.
    return GetDeviceStringUnicode(index);
}

const std::vector<std::string>& TJvHidDevice::LanguageStrings() {
    if (FLanguageStrings.empty() && OpenFile()) {
        const std::vector<std::uint16_t> words = ReadLanguageWords();
        const std::size_t count = CountLanguageIds(words);
        for (std::size_t i = 0; i < count; ++i) {
            std::string name = LanguageName(words[i]);
            // An ID with no name gets a hex placeholder, so 0x1234 gives "unknown Locale ID
            // $1234".
            if (name.empty()) {
                char unknown[32];
                std::snprintf(unknown, sizeof unknown, "unknown Locale ID $%.4x",
                              unsigned(words[i]));
                name = unknown;
            }
            // Each name is cut to at most 255 characters.
            FLanguageStrings.push_back(name.substr(0, 255));
        }
        CloseFile();
    }
    return FLanguageStrings;
}

const TJvPhysicalDescriptor& TJvHidDevice::PhysicalDescriptor() {
    if (FPhysicalDescriptor.empty() && OpenFile()) {
        std::vector<std::uint16_t> buffer(2048, 0);
        // Tries sizes of 0, 2, 4 and so on up to 4096 bytes and keeps the first size the call
        // accepts, in words. Any error other than a buffer that is too small ends the search with
        // nothing kept.
        for (std::uint32_t words = 0; words <= buffer.size(); ++words) {
            if (HidD_GetPhysicalDescriptor(FHidFileHandle, buffer.data(), words * 2)) {
                FPhysicalDescriptor.assign(buffer.begin(), buffer.begin() + words);
                break;
            }
            if (HidGetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
        }
        CloseFile();
    }
    return FPhysicalDescriptor;
}

HIDD_CONFIGURATION TJvHidDevice::Configuration() {
    // Not cached: each call reads the configuration afresh and returns zeros on failure.
    HIDD_CONFIGURATION config{};
    if (OpenFile()) HidD_GetConfiguration(FHidFileHandle, &config, sizeof config);
    return config;
}

void TJvHidDevice::SetConfiguration(const HIDD_CONFIGURATION& config) {
    if (OpenFile()) HidD_SetConfiguration(FHidFileHandle, &config, sizeof config);
}

PHIDP_PREPARSED_DATA TJvHidDevice::PreparsedData() {
    // Fetched once; if two threads race, the losing thread frees its copy.
    if (FPreparsedData.load() == nullptr && OpenFile()) {
        PHIDP_PREPARSED_DATA fetched = nullptr;
        if (HidD_GetPreparsedData != nullptr && HidD_GetPreparsedData(FHidFileHandle, &fetched)) {
            PHIDP_PREPARSED_DATA expected = nullptr;
            if (!FPreparsedData.compare_exchange_strong(expected, fetched))
                HidD_FreePreparsedData(fetched);
        }
        CloseFile();
    }
    return FPreparsedData.load();
}

HIDP_CAPS TJvHidDevice::GetCaps() {
    // Zeroed when there is no preparsed data, and a read thread then sizes its report buffer at 0.
    HIDP_CAPS caps{};
    if (PHIDP_PREPARSED_DATA data = PreparsedData(); data != nullptr && HidP_GetCaps != nullptr)
        HidP_GetCaps(data, &caps);
    return caps;
}

bool TJvHidDevice::ReadFile(void* report, std::uint32_t toRead, std::uint32_t& bytesRead) {
    bytesRead = 0;
    // Synchronous I/O opens the handle on demand and fails while the device is not accessible.
    return OpenFile() && HidReadFile(FHidFileHandle, report, toRead, &bytesRead);
}

bool TJvHidDevice::WriteFile(const void* report, std::uint32_t toWrite,
                             std::uint32_t& bytesWritten) {
    bytesWritten = 0;
    return OpenFile() && HidWriteFile(FHidFileHandle, report, toWrite, &bytesWritten);
}

bool TJvHidDevice::ReadFileEx(void* report, std::uint32_t toRead, THidCompletionRoutine callBack) {
    // The read thread passes an empty completion routine here and collects the result itself.
    return OpenFileEx(omhRead) &&
           HidReadFileEx(FHidOverlappedRead, report, toRead, std::move(callBack));
}

bool TJvHidDevice::WriteFileEx(const void* report, std::uint32_t toWrite,
                               THidCompletionRoutine callBack) {
    return OpenFileEx(omhWrite) &&
           HidWriteFileEx(FHidOverlappedWrite, report, toWrite, std::move(callBack));
}

std::uint32_t TJvHidDevice::HidOverlappedReadResult() {
    std::uint32_t bytes = 0;
    const THidHandle handle = FHidOverlappedRead.load();
    // 0 when the handle is closed or the result call fails.
    if (handle == kInvalidHidHandle || !HidGetOverlappedResult(handle, &bytes)) return 0;
    return bytes;
}

std::uint32_t TJvHidDevice::HidOverlappedWriteResult() {
    std::uint32_t bytes = 0;
    const THidHandle handle = FHidOverlappedWrite.load();
    if (handle == kInvalidHidHandle || !HidGetOverlappedResult(handle, &bytes)) return 0;
    return bytes;
}

bool TJvHidDevice::GetFeature(void* report, std::uint32_t size) {
    return OpenFile() && HidD_GetFeature(FHidFileHandle, report, size);
}

bool TJvHidDevice::SetFeature(void* report, std::uint32_t size) {
    return OpenFile() && HidD_SetFeature(FHidFileHandle, report, size);
}

bool TJvHidDevice::FlushQueue() { return OpenFile() && HidD_FlushQueue(FHidFileHandle); }

bool TJvHidDevice::GetInputReport(void* report, std::uint32_t size) {
    // These two entry points are checked for null before use, unlike HidD_GetFeature.
    return HidD_GetInputReport != nullptr && OpenFile() &&
           HidD_GetInputReport(FHidFileHandle, report, size);
}

bool TJvHidDevice::SetOutputReport(void* report, std::uint32_t size) {
    return HidD_SetOutputReport != nullptr && OpenFile() &&
           HidD_SetOutputReport(FHidFileHandle, report, size);
}

bool TJvHidDevice::DeviceIoControl(std::uint32_t ioControlCode, const void* inBuffer,
                                   std::uint32_t inSize, void* outBuffer, std::uint32_t outSize,
                                   std::uint32_t& bytesReturned) {
    bytesReturned = 0;
    return OpenFile() && HidDeviceIoControl(FHidFileHandle, ioControlCode, inBuffer, inSize,
                                            outBuffer, outSize, &bytesReturned);
}

void TJvHidDevice::SetNumInputBuffers(std::int32_t value) {
    // Does nothing when the value equals the current count or the file cannot open; otherwise the
    // driver's count is read back after the request.
    if (value == FNumInputBuffers || !OpenFile()) return;
    HidD_SetNumInputBuffers(FHidFileHandle, std::uint32_t(value));
    std::uint32_t count = 0;
    if (HidD_GetNumInputBuffers(FHidFileHandle, &count)) FNumInputBuffers = std::int32_t(count);
}

void TJvHidDevice::SetNumOverlappedBuffers(std::int32_t value) {
    if (value == FNumOverlappedBuffers || !OpenFileEx(omhRead)) return;
    HidD_SetNumInputBuffers(FHidOverlappedRead, std::uint32_t(value));
    std::uint32_t count = 0;
    if (HidD_GetNumInputBuffers(FHidOverlappedRead, &count))
        FNumOverlappedBuffers = std::int32_t(count);
}

void TJvHidDevice::SetThreadSleepTime(std::int32_t value) {
    // Values outside 10 to 10000 ms are ignored, so 5 leaves the old sleep time.
    if (value >= 10 && value <= 10000) FThreadSleepTime = value;
}

void TJvHidDevice::SetDataEvent(const TJvHidDataEvent& dataEvent) {
    // Clearing the handler stops the thread first; setting one starts it when StartThread's
    // conditions hold.
    if (!dataEvent) StopThread();
    FData = dataEvent;
    StartThread();
}

void TJvHidDevice::StartThread() {
    // Starts only for a plugged-in, checked-out device that has read-write access and a data
    // handler and has no thread yet.
    if (!FData || !IsPluggedIn() || !IsCheckedOut() || !HasReadWriteAccess() || FDataThread) return;
    // The read handle opens here, on the UI thread, so that the thread starts on a handle that is
    // already in place.
    OpenFileEx(omhRead);
    FDataThread.reset(new TJvHidDeviceReadThread(this));
    FDataThread->Start();
}

void TJvHidDevice::StopThread() {
    if (!FDataThread) return;
    FDataThread->Wake();
    // Wake ends the loop and breaks its pause; while waiting, pending Synchronize calls are
    // served, so the thread can finish a DoData it is blocked on.
    if (FDataThread->WaitFor(WaitInfinite, TPendingCalls::Serve)) {
        FDataThread.reset();
        return;
    }
    // The thread waits for a handler that runs further up this thread's stack (a modal loop in
    // the data handler checked the device in). It ends when that handler returns; until then it
    // must not touch this device again, and it is freed afterwards.
    FDataThread->orphaned_ = true;
    // Ownership passes to the orphan list; the posted reap frees the thread once it has ended.
    OrphanedThreads().push_back(FDataThread.release());
    PostToMainThread([] { ReapOrphanedReadThreads(); });
}

std::size_t OrphanedReadThreadCount() { return OrphanedThreads().size(); }

void ReapOrphanedReadThreads() {
    // Runs on the UI thread; a thread still blocked stays listed for a later reap.
    auto& orphans = OrphanedThreads();
    for (auto it = orphans.begin(); it != orphans.end();) {
        // False at once while the thread still waits for a handler further up this stack.
        if ((*it)->WaitFor(WaitInfinite, TPendingCalls::Serve)) {
            delete *it;
            it = orphans.erase(it);
        } else {
            ++it;
        }
    }
}

bool TJvHidDevice::DoUnplug() {
    FIsPluggedIn = false;  // first, so that no other thread opens a handle again meanwhile
    CloseAllHandles();
    // Taken and cleared, so the handler runs at most once for this device.
    TJvHidPlugEvent handler = FUnplug;
    FUnplug = nullptr;
    if (!handler) return false;
    bool destroyed = false;
    // The destructor sets this local through the pointer, which shows whether the handler deleted
    // this device.
    destroyedFlag_ = &destroyed;
    handler(this);  // may check this device in, which destroys it
    // Reset only while this object still exists, since a destroyed device must not be touched.
    if (!destroyed) destroyedFlag_ = nullptr;
    return destroyed;
}

TJvHidDeviceReadThread::TJvHidDeviceReadThread(bool) {
    throw EControllerError("Direct creation of a TJvDeviceReadThread object is not allowed");
}

TJvHidDeviceReadThread::TJvHidDeviceReadThread(TJvHidDevice* dev) : Device(dev) {
    NumBytesRead = 0;
    // Sized to the device's input report length; byte 0 carries the report ID.
    Report.assign(Device->GetCaps().InputReportByteLength, 0);
}

TJvHidDeviceReadThread::~TJvHidDeviceReadThread() {
    // Wake first, so a thread in its pause or wait can end before Stop.
    Wake();
    Stop();
}

void TJvHidDeviceReadThread::DoData() {
    // Nothing is delivered once orphaned or terminated, or for an empty read. For 9 bytes read,
    // the handler gets the ID in Report[0] and the 8 bytes after it.
    if (orphaned_ || Terminated() || NumBytesRead == 0) return;
    // Copied, so a handler change made during the call does not affect this one.
    TJvHidDataEvent handler = Device->FData;
    if (handler) handler(Device, Report[0], Report.data() + 1, std::uint16_t(NumBytesRead - 1));
}

void TJvHidDeviceReadThread::DoDataError() {
    if (orphaned_) return;
    TJvHidDataErrorEvent handler = Device->FDataError;
    if (handler) handler(Device, FErr);
}

void TJvHidDeviceReadThread::Execute() {
    // Starts as completed, so a loop that never waited does not cancel I/O at the end.
    std::uint32_t sleepResult = WAIT_IO_COMPLETION;
    while (!Terminated()) {
        sleepResult = WAIT_IO_COMPLETION;
        // Cleared before each read, so stale bytes never reach the handler.
        std::fill(Report.begin(), Report.end(), 0);
        if (!Device->ReadFileEx(Report.data(), std::uint32_t(Report.size()),
                                [](std::uint32_t, std::uint32_t) {})) {
            ReportErrorAndPause();
            continue;
        }
        do {
            // Waits in slices of ThreadSleepTime ms until the read completes, checking for
            // termination between slices.
            sleepResult = HidWaitForCompletion(Device->HidOverlappedRead(),
                                               std::uint32_t(Device->ThreadSleepTime()));
        } while (sleepResult != WAIT_IO_COMPLETION && !Terminated());
        if (Terminated()) break;
        // A read that ends in failure (a device pulled before its removal was handled fails every
        // read at once) is reported and paused on like one that cannot start, so the loop never
        // spins.
        NumBytesRead = 0;
        if (!HidGetOverlappedResult(Device->HidOverlappedRead(), &NumBytesRead)) {
            ReportErrorAndPause();
            continue;
        }
        // Synchronize runs DoData on the UI thread and waits for it to return.
        if (NumBytesRead > 0) Synchronize([this] { DoData(); });
    }
    // A read still pending when the loop ended is cancelled; an orphaned thread leaves the device
    // alone.
    if (sleepResult != WAIT_IO_COMPLETION && !orphaned_) Device->CancelIO(omhRead);
    // A thread its device stopped waiting for is freed by the UI thread once it has ended; the
    // reap that came with the check-in ran while this thread still waited for a handler (a modal
    // loop), so another follows now that the handler has returned.
    if (orphaned_) PostToMainThread([] { ReapOrphanedReadThreads(); });
}

void TJvHidDeviceReadThread::ReportErrorAndPause() {
    // The error is saved before Synchronize, so the UI-thread handler sees this thread's error
    // code.
    FErr = HidGetLastError();
    Synchronize([this] { DoDataError(); });
    // Pauses ThreadSleepTime ms, cut short when Wake sets the event.
    if (!Terminated()) pause_.WaitFor(unsigned(Device->ThreadSleepTime()));
}

void TJvHidDeviceReadThread::Wake() {
    // Terminate comes first, so a thread woken from its pause sees Terminated at once.
    Terminate();
    pause_.SetEvent();
}

}  // namespace dsp
