/*
 * Keeps a list of HID device objects in step with the HID interfaces the system reports as
 * present. Device changes arrive as WM_DEVICECHANGE messages posted to a hidden window, where
 * EventPipe runs DeviceChange. DeviceChange enumerates the present interfaces, drops listed
 * devices that are gone (after their unplug and removal handlers), discards fresh duplicates,
 * appends arrivals and then recounts. Callers take devices through the CheckOut family, which
 * starts the device's read thread, and hand them back with CheckIn. The checked-in, checked-out
 * and unplugged counters are kept by these methods and by DeviceDestroyed, which a listed device
 * calls from its destructor.
 */
#include "link/hid/JvHidControllerClass.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>

#include "framework/hid/HidBackend.h"
#include "framework/runtime/Messages.h"
#include "link/hid/Hid.h"
#include "link/hid/SetupApi.h"

namespace dsp {
namespace {

// Every controller window hears of device changes through one watch on the HID backend.
struct ChangeListeners {
    // Guards both fields below; the watcher callback takes it too, so posting and set changes
    // never overlap.
    std::mutex lock;
    std::set<HWND> windows;
    // Set only while at least one window listens: the first Listen stores it and the last
    // StopListening moves it out.
    std::shared_ptr<IHidBackend> backend;
};

ChangeListeners& Listeners() {
    // Allocated once and never freed, so a watcher call can still reach it at any time.
    static auto* l = new ChangeListeners;
    return *l;
}

void Listen(HWND window) {
    std::shared_ptr<IHidBackend> backend;
    {
        ChangeListeners& l = Listeners();
        std::lock_guard<std::mutex> guard(l.lock);
        l.windows.insert(window);
        // Only the first window installs the watch; later windows just join the set that the
        // running watch already posts to.
        if (l.windows.size() > 1) return;
        backend = l.backend = CurrentHidBackend();
    }
    // Outside the lock: the backend calls the watcher under a lock of its own.
    backend->WatchChanges([] {
        ChangeListeners& all = Listeners();
        std::lock_guard<std::mutex> inner(all.lock);
        // Posted with lParam 0, so DeviceChange treats it as an ordinary change and fires its
        // event only if the list really changes.
        for (HWND w : all.windows) PostMessage(w, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0);
    });
}

void StopListening(HWND window) {
    std::shared_ptr<IHidBackend> backend;
    {
        ChangeListeners& l = Listeners();
        std::lock_guard<std::mutex> guard(l.lock);
        l.windows.erase(window);
        if (!l.windows.empty()) return;
        // The last window takes the backend out under the lock, so the watch is removed once.
        backend = std::move(l.backend);
    }
    if (backend) backend->WatchChanges(nullptr);  // outside the lock: it waits for a running call
}

bool Plugged(const TJvHidDevice* d) { return d->IsPluggedIn(); }

}  // namespace

TJvHidDeviceController::TJvHidDeviceController(TComponent* owner) : TComponent(owner) {
    if (LoadSetupApi()) {
        // The HID library is tried only when the setup library loaded; hidBound_ is true only if
        // both did, and the destructor unloads them only then.
        hidBound_ = LoadHid();
        // Without the HID library nothing here uses the setup library: its reference goes back.
        if (!hidBound_) UnloadSetupApi();
    }
    if (hidBound_) {
        HidD_GetHidGuid(&FHidGuid);
        // Messages to this hidden window go to EventPipe; both the watch and the constructor post
        // their device-change notices here.
        FHWnd = AllocateHWnd([this](TMessage& msg) { EventPipe(msg); });
        Listen(FHWnd);
        // The first enumeration runs once the message loop runs, after the form has loaded.
        PostMessage(FHWnd, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, -1);
    } else {
        // Without the libraries no window or watch is made, so no device change is ever handled
        // and the list stays empty.
        FHidGuid = kHidInterfaceGuid;
    }
}

TJvHidDeviceController::~TJvHidDeviceController() {
    // The controller-wide handlers are cleared before teardown; devices keep the unplug handlers
    // they copied, which still run below for checked-out devices.
    FDeviceChangeEvent = nullptr;
    FDevUnplugEvent = nullptr;
    FEnumerateEvent = nullptr;
    if (hidBound_) {
        // The window leaves the listener set before it is freed, so the watch never posts to a
        // freed window.
        StopListening(FHWnd);
        DeallocateHWnd(FHWnd);
    }
    // Taken one by one: an unplug handler may check its device in, which destroys it.
    while (!FList.empty()) {
        TJvHidDevice* dev = FList.front();
        FList.erase(FList.begin());
        // Detached first, so that the device's destructor returns early instead of building a
        // replacement or calling DeviceDestroyed on a list being torn down.
        dev->FMyController = nullptr;
        if (dev->IsCheckedOut()) {
            if (!dev->DoUnplug()) delete dev;  // a handler that keeps it gets no further use of it
        } else {
            delete dev;
        }
    }
    // Read threads parked by earlier check-ins that have ended are freed before the libraries they
    // used are unloaded.
    ReapOrphanedReadThreads();
    if (hidBound_) UnloadSetupApi();
    if (hidBound_) UnloadHid();
}

void TJvHidDeviceController::EventPipe(TMessage& msg) {
    // Only this WParam is handled, and not while a change is already running, so a handler that
    // pumps messages cannot re-enter DeviceChange.
    if (msg.Msg == WM_DEVICECHANGE && msg.WParam == DBT_DEVNODES_CHANGED && !FInDeviceChange) {
        // An lParam of -1 marks the constructor's first notice; DeviceChange uses it to fire its
        // event even when nothing changed.
        FLParam = std::int32_t(msg.LParam);
        FInDeviceChange = true;
        // The flag is cleared on the throwing path as well, so one failing handler does not block
        // every later notice.
        try {
            DeviceChange();
        } catch (...) {
            FInDeviceChange = false;
            throw;
        }
        FInDeviceChange = false;
    }
}

// Builds a new device object for each present HID interface that opens and identifies. The caller
// owns the returned objects, which are not yet in FList.
std::vector<TJvHidDevice*> TJvHidDeviceController::EnumerateHidInterfaces() {
    std::vector<TJvHidDevice*> found;
    if (!hidBound_) return found;
    // Lists only devices that are present and expose the HID interface class.
    HDEVINFO set =
        SetupDiGetClassDevsW(&FHidGuid, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (set == InvalidDeviceInfoSet()) return found;
    SP_DEVICE_INTERFACE_DATA item;
    for (std::uint32_t index = 0;
         SetupDiEnumDeviceInterfaces(set, nullptr, &FHidGuid, index, &item); ++index) {
        // The first detail call passes no buffer and is expected to fail with
        // ERROR_INSUFFICIENT_BUFFER while giving the size; any other outcome skips this interface.
        std::uint32_t needed = 0;
        SP_DEVINFO_DATA info;
        if (SetupDiGetDeviceInterfaceDetail(set, &item, nullptr, 0, &needed, nullptr) ||
            needed == 0 || HidGetLastError() != ERROR_INSUFFICIENT_BUFFER)
            continue;
        std::vector<std::uint8_t> buffer(needed, 0);
        auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_A*>(buffer.data());
        // cbSize takes the constant for the structure, not the buffer length in needed.
        detail->cbSize = kDeviceInterfaceDetailDataASize;
        if (!SetupDiGetDeviceInterfaceDetail(set, &item, detail, needed, nullptr, &info)) continue;
        // The device path is the NUL-terminated text that starts at the DevicePath member inside
        // the buffer.
        const std::string path(reinterpret_cast<const char*>(buffer.data()) +
                               offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_A, DevicePath));
        try {
            auto pnp = std::make_unique<TJvHidPnPInfo>(set, info, path);
            // The device constructor opens the interface and reads its attributes, throwing
            // EControllerError when either step fails.
            found.push_back(new TJvHidDevice(std::move(pnp), this));
        } catch (const EControllerError&) {
            // A device that cannot be opened or identified is tried again at the next change.
        }
    }
    SetupDiDestroyDeviceInfoList(set);
    return found;
}

void TJvHidDeviceController::DeviceChange() {
    // True from the start only on the first enumeration, which reports a change even when no
    // device exists.
    bool changed = FLParam == -1;
    std::vector<TJvHidDevice*> fresh = EnumerateHidInterfaces();

    // Removal pass, from the end of the list backwards.
    for (std::size_t i = FList.size(); i-- > 0;) {
        if (i >= FList.size()) continue;  // a handler shortened the list
        TJvHidDevice* dev = FList[i];
        // A device stays when it is still marked plugged in and some fresh object has the same
        // DeviceID.
        const bool stillPresent =
            Plugged(dev) && std::any_of(fresh.begin(), fresh.end(), [dev](TJvHidDevice* n) {
                return n->PnPInfo().DeviceID() == dev->PnPInfo().DeviceID();
            });
        if (stillPresent) continue;
        changed = true;
        if (dev->DoUnplug()) continue;  // the unplug handler checked it in
        // A checked-out device stays listed, now unplugged, until its user checks it in; CheckIn
        // then deletes it.
        DoRemoval(dev);
        if (!dev->IsCheckedOut()) {
            auto at = std::find(FList.begin(), FList.end(), dev);
            if (at != FList.end()) FList.erase(at);
            // Cleared after the erase, so the destructor does not report an entry that is already
            // gone.
            dev->FMyController = nullptr;
            delete dev;
        }
    }

    // Duplicate pass: a listed, plugged-in device keeps its object.
    for (TJvHidDevice*& n : fresh) {
        const bool listed = std::any_of(FList.begin(), FList.end(), [n](TJvHidDevice* dev) {
            return Plugged(dev) && dev->PnPInfo().DeviceID() == n->PnPInfo().DeviceID();
        });
        if (!listed) continue;
        // Detached first, so its destructor neither builds a replacement nor reports to the
        // controller.
        n->FMyController = nullptr;
        delete n;
        n = nullptr;
    }

    // Arrival pass.
    for (TJvHidDevice* n : fresh) {
        if (n == nullptr) continue;
        // Arrivals are appended, so list order is the order of discovery, and the arrival handler
        // already sees the device listed.
        FList.push_back(n);
        changed = true;
        DoArrival(n);
    }

    // The counts are rebuilt from the list after every pass rather than being adjusted per step.
    FNumCheckedInDevices = FNumCheckedOutDevices = FNumUnpluggedDevices = 0;
    for (TJvHidDevice* dev : FList) {
        if (dev->IsCheckedOut())
            ++FNumCheckedOutDevices;
        else
            ++FNumCheckedInDevices;
        if (!dev->IsPluggedIn()) ++FNumUnpluggedDevices;
    }
    // The unplugged devices left in the list are the checked-out ones kept above, so they leave
    // the checked-out count. The three counts then add up to the list size.
    FNumCheckedOutDevices -= FNumUnpluggedDevices;

    // Fires only when a device came or went, or on the first enumeration.
    if (changed && FDeviceChangeEvent) FDeviceChangeEvent(this);
}

// Called from a listed device's destructor. With a replacement, the new object takes the old slot
// checked in; without one, the entry is erased and its counter lowered.
void TJvHidDeviceController::DeviceDestroyed(TJvHidDevice* hidDev, TJvHidDevice* replacement) {
    auto at = std::find(FList.begin(), FList.end(), hidDev);
    if (at == FList.end()) {
        // The device is not listed here, so its replacement is not needed.
        delete replacement;
        return;
    }
    if (replacement != nullptr) {
        *at = replacement;
        // The replacement starts checked in, so a checked-out original moves one count across.
        if (hidDev->IsCheckedOut()) {
            --FNumCheckedOutDevices;
            ++FNumCheckedInDevices;
        }
        return;
    }
    FList.erase(at);
    if (!hidDev->IsPluggedIn())
        --FNumUnpluggedDevices;
    else if (hidDev->IsCheckedOut())
        --FNumCheckedOutDevices;
    else
        --FNumCheckedInDevices;
}

void TJvHidDeviceController::DoArrival(TJvHidDevice* hidDev) {
    if (!FArrivalEvent) return;
    // While FIsEnumerated is set the device counts as accessible, so the handler may open and
    // query it.
    hidDev->FIsEnumerated = true;
    FArrivalEvent(hidDev);
    hidDev->FIsEnumerated = false;
}

void TJvHidDeviceController::DoRemoval(TJvHidDevice* hidDev) {
    if (!FRemovalEvent) return;
    hidDev->FIsEnumerated = true;
    FRemovalEvent(hidDev);
    hidDev->FIsEnumerated = false;
}

bool TJvHidDeviceController::DoEnumerate(TJvHidDevice* hidDev, std::int32_t index) {
    if (!FEnumerateEvent) return false;
    hidDev->FIsEnumerated = true;
    const bool goOn = FEnumerateEvent(hidDev, index);
    hidDev->FIsEnumerated = false;
    // A device that is not checked out has its handles closed again once the handler has used
    // them.
    if (!hidDev->IsCheckedOut()) hidDev->CloseAllHandles();
    return goOn;
}

// Offers each plugged-in device, with its list index, to the enumerate handler until the handler
// returns false; the device it stops on is counted. With no handler set, DoEnumerate returns
// false, so the result is 1 when any device is plugged in, else 0.
std::int32_t TJvHidDeviceController::Enumerate() {
    std::int32_t offered = 0;
    for (std::size_t i = 0; i < FList.size(); ++i) {
        TJvHidDevice* dev = FList[i];
        if (!dev->IsPluggedIn()) continue;
        ++offered;
        if (!DoEnumerate(dev, std::int32_t(i))) break;
    }
    return offered;
}

// The step that every check-out shares: false when check is false or the device is already taken,
// otherwise it hands the device out, moves one count and starts the read thread.
bool TJvHidDeviceController::CheckThisOut(TJvHidDevice*& hidDev, std::size_t index, bool check) {
    TJvHidDevice* dev = FList[index];
    if (!check || dev->IsCheckedOut()) return false;
    hidDev = dev;
    dev->FIsCheckedOut = true;
    ++FNumCheckedOutDevices;
    --FNumCheckedInDevices;
    // The thread starts only if StartThread's conditions hold: a data handler and read-write
    // access.
    dev->StartThread();
    return true;
}

bool TJvHidDeviceController::CheckOut(TJvHidDevice*& hidDev) {
    hidDev = nullptr;
    // Takes the first free device in list order.
    for (std::size_t i = 0; i < FList.size(); ++i)
        if (CheckThisOut(hidDev, i, true)) return true;
    return false;
}

bool TJvHidDeviceController::CheckOutByIndex(TJvHidDevice*& hidDev, std::int32_t index) {
    hidDev = nullptr;
    // An index out of range gives false and leaves hidDev null.
    if (index < 0 || std::size_t(index) >= FList.size()) return false;
    return CheckThisOut(hidDev, std::size_t(index), true);
}

bool TJvHidDeviceController::CheckOutByID(TJvHidDevice*& hidDev, std::int32_t vid,
                                          std::int32_t pid) {
    hidDev = nullptr;
    for (std::size_t i = 0; i < FList.size(); ++i) {
        const HIDD_ATTRIBUTES& a = FList[i]->Attributes();
        // A pid of -1 matches any product of the vendor.
        if (CheckThisOut(hidDev, i, a.VendorID == vid && (pid == -1 || a.ProductID == pid)))
            return true;
    }
    return false;
}

bool TJvHidDeviceController::CheckOutByClass(TJvHidDevice*& hidDev, const std::string& className) {
    hidDev = nullptr;
    // An empty name never matches.
    if (className.empty()) return false;
    for (std::size_t i = 0; i < FList.size(); ++i)
        if (CheckThisOut(hidDev, i, FList[i]->PnPInfo().ClassDescr == className)) return true;
    return false;
}

// A device's name as the name check-outs and counts compare it: a free device is opened for the
// read (as for the callback operations), since its name could not be read otherwise.
std::string TJvHidDeviceController::NameOf(TJvHidDevice* hidDev, bool product) {
    if (hidDev->IsCheckedOut()) return product ? hidDev->ProductName() : hidDev->VendorName();
    // The flag lets ProductName and VendorName open the file; a name they read stays cached in the
    // device.
    hidDev->FIsEnumerated = true;
    std::string name = product ? hidDev->ProductName() : hidDev->VendorName();
    hidDev->FIsEnumerated = false;
    hidDev->CloseAllHandles();
    return name;
}

bool TJvHidDeviceController::CheckOutByProductName(TJvHidDevice*& hidDev,
                                                   const std::string& productName) {
    hidDev = nullptr;
    if (productName.empty()) return false;
    for (std::size_t i = 0; i < FList.size(); ++i)
        if (CheckThisOut(hidDev, i, NameOf(FList[i], true) == productName)) return true;
    return false;
}

bool TJvHidDeviceController::CheckOutByVendorName(TJvHidDevice*& hidDev,
                                                  const std::string& vendorName) {
    hidDev = nullptr;
    if (vendorName.empty()) return false;
    for (std::size_t i = 0; i < FList.size(); ++i)
        if (CheckThisOut(hidDev, i, NameOf(FList[i], false) == vendorName)) return true;
    return false;
}

bool TJvHidDeviceController::CheckOutByCallback(TJvHidDevice*& hidDev,
                                                const TJvHidCheckCallback& check) {
    hidDev = nullptr;
    for (std::size_t i = 0; i < FList.size(); ++i) {
        TJvHidDevice* dev = FList[i];
        if (dev->IsCheckedOut()) continue;
        // The callback may open and query the device while the flag is set.
        dev->FIsEnumerated = true;
        const bool accepted = check(dev);
        dev->FIsEnumerated = false;
        if (CheckThisOut(hidDev, i, accepted)) return true;
        // A rejected device has its handles closed again; an accepted one keeps them as a
        // checked-out device.
        dev->CloseAllHandles();
    }
    return false;
}

// The caller's pointer is nulled first. The read thread is stopped and the handles closed, then a
// plugged-in device returns to the free pool and an unplugged one is deleted.
void TJvHidDeviceController::CheckIn(TJvHidDevice*& hidDev) {
    if (hidDev == nullptr) return;
    TJvHidDevice* dev = hidDev;
    hidDev = nullptr;
    dev->StopThread();
    dev->CloseAllHandles();
    if (dev->IsPluggedIn()) {
        dev->FIsCheckedOut = false;
        --FNumCheckedOutDevices;
        ++FNumCheckedInDevices;
    } else {
        // The destructor finds the device unplugged, builds no replacement, and DeviceDestroyed
        // erases the entry and lowers the unplugged count.
        delete dev;
    }
}

// Counts plugged-in devices of a vendor; a pid of -1 counts every product.
std::int32_t TJvHidDeviceController::CountByID(std::int32_t vid, std::int32_t pid) {
    return std::int32_t(std::count_if(FList.begin(), FList.end(), [&](TJvHidDevice* d) {
        return Plugged(d) && d->Attributes().VendorID == vid &&
               (pid == -1 || d->Attributes().ProductID == pid);
    }));
}

std::int32_t TJvHidDeviceController::CountByClass(const std::string& className) {
    return std::int32_t(std::count_if(FList.begin(), FList.end(), [&](TJvHidDevice* d) {
        return Plugged(d) && d->PnPInfo().ClassDescr == className;
    }));
}

std::int32_t TJvHidDeviceController::CountByProductName(const std::string& productName) {
    return std::int32_t(std::count_if(FList.begin(), FList.end(), [&](TJvHidDevice* d) {
        // Free devices are opened briefly to read their names through NameOf.
        return Plugged(d) && NameOf(d, true) == productName;
    }));
}

std::int32_t TJvHidDeviceController::CountByVendorName(const std::string& vendorName) {
    return std::int32_t(std::count_if(FList.begin(), FList.end(), [&](TJvHidDevice* d) {
        return Plugged(d) && NameOf(d, false) == vendorName;
    }));
}

std::int32_t TJvHidDeviceController::CountByCallback(const TJvHidCheckCallback& check) {
    std::int32_t count = 0;
    for (TJvHidDevice* dev : FList) {
        if (!Plugged(dev)) continue;
        dev->FIsEnumerated = true;
        if (check(dev)) ++count;
        dev->FIsEnumerated = false;
        if (!dev->IsCheckedOut()) dev->CloseAllHandles();
    }
    return count;
}

// Loads the HID module just for this call and unloads it afterwards; the text is empty when the
// module does not load or lacks the symbol.
std::string TJvHidDeviceController::HidVersion() {
    TModuleHandle module = nullptr;
    if (!LoadModule(module, HidModuleName)) return {};
    using TVersionText = std::string (*)();
    auto version = reinterpret_cast<TVersionText>(GetModuleSymbol(module, "HidServicesVersion"));
    std::string text = version != nullptr ? version() : std::string();
    UnloadModule(module);
    return text;
}

void TJvHidDeviceController::SetDeviceChangeEvent(const TJvHidNotifyEvent& event) {
    if (event == FDeviceChangeEvent) return;
    FDeviceChangeEvent = event;
    // Unless the component is still loading, a device-change pass runs at once; the new handler
    // fires only if that pass finds a change.
    if (!ComponentState().Contains(csLoading)) DeviceChange();
}

void TJvHidDeviceController::SetDevData(const TJvHidDataEvent& event) {
    if (event == FDevDataEvent) return;
    // Only devices still using the old controller-wide handler get the new one; a device given its
    // own handler keeps it.
    for (TJvHidDevice* dev : FList)
        if (dev->OnData() == FDevDataEvent) dev->SetDataEvent(event);
    FDevDataEvent = event;
}

void TJvHidDeviceController::SetDevDataError(const TJvHidDataErrorEvent& event) {
    if (event == FDevDataErrorEvent) return;
    // Same rule as SetDevData, for the data-error handler.
    for (TJvHidDevice* dev : FList)
        if (dev->OnDataError() == FDevDataErrorEvent) dev->SetOnDataError(event);
    FDevDataErrorEvent = event;
}

void TJvHidDeviceController::SetDevUnplug(const TJvHidPlugEvent& event) {
    if (event == FDevUnplugEvent) return;
    // Same rule, for the unplug handler.
    for (TJvHidDevice* dev : FList)
        if (dev->OnUnplug() == FDevUnplugEvent) dev->SetOnUnplug(event);
    FDevUnplugEvent = event;
}

void TJvHidDeviceController::SetDevThreadSleepTime(std::int32_t value) {
    if (value == FDevThreadSleepTime) return;
    // Same rule, for the sleep time; SetThreadSleepTime still ignores values outside its range.
    for (TJvHidDevice* dev : FList)
        if (dev->ThreadSleepTime() == FDevThreadSleepTime) dev->SetThreadSleepTime(value);
    FDevThreadSleepTime = value;
}

std::string HidErrorString(NTSTATUS code) {
    // Decodes only codes whose facility bits (16 to 23) equal 0x11 and that have a top severity
    // bit set; any other code, success included, gives empty text.
    const bool isError = ((code >> 16) & 0xFF) == 0x11 && (code & 0xC0000000u) != 0;
    if (!isError) return {};
    static const std::map<NTSTATUS, const char*> messages{
        {HIDP_STATUS_NULL, "device not plugged in"},
        {HIDP_STATUS_INVALID_PREPARSED_DATA, "invalid preparsed data"},
        {HIDP_STATUS_INVALID_REPORT_TYPE, "invalid report type"},
        {HIDP_STATUS_INVALID_REPORT_LENGTH, "invalid report length"},
        {HIDP_STATUS_USAGE_NOT_FOUND, "usage not found"},
        {HIDP_STATUS_VALUE_OUT_OF_RANGE, "value out of range"},
        {HIDP_STATUS_BAD_LOG_PHY_VALUES, "bad logical or physical values"},
        {HIDP_STATUS_BUFFER_TOO_SMALL, "buffer too small"},
        {HIDP_STATUS_INTERNAL_ERROR, "internal error"},
        {HIDP_STATUS_I8042_TRANS_UNKNOWN, "8042 key translation impossible"},
        {HIDP_STATUS_INCOMPATIBLE_REPORT_ID, "incompatible report ID"},
        {HIDP_STATUS_NOT_VALUE_ARRAY, "not a value array"},
        {HIDP_STATUS_IS_VALUE_ARRAY, "is a value array"},
        {HIDP_STATUS_DATA_INDEX_NOT_FOUND, "data index not found"},
        {HIDP_STATUS_DATA_INDEX_OUT_OF_RANGE, "data index out of range"},
        {HIDP_STATUS_BUTTON_NOT_PRESSED, "button not pressed"},
        {HIDP_STATUS_REPORT_DOES_NOT_EXIST, "report does not exist"},
        {HIDP_STATUS_NOT_IMPLEMENTED, "not implemented"},
    };
    auto found = messages.find(code);
    if (found != messages.end()) return std::string("HID Error: ") + found->second;
    char unknown[40];
    // A code of that facility with no entry gives its value in hex.
    std::snprintf(unknown, sizeof unknown, "unknown HID error %x", unsigned(code));
    return std::string("HID Error: ") + unknown;
}

void HidError(NTSTATUS code) {
    std::string text = HidErrorString(code);
    // Throws EHidClientError only for HID-facility error codes; any other code passes silently.
    if (!text.empty()) throw EHidClientError(text);
}

void HidCheck(NTSTATUS code) {
    if (code != HIDP_STATUS_SUCCESS) HidError(code);
}

}  // namespace dsp
