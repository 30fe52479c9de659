/*
 * Drives the HID device controller over a fake bus: it checks how the device list is built by
 * enumeration, the order of arrival, unplug, removal and change events, check-out and check-in
 * with their counts, how the controller's handlers and settings reach listed devices, what happens
 * when the setup or HID library is missing or incomplete, and the texts for HID status codes. The
 * fixture builds the controller after the base fixture's setup and destroys it before the base
 * teardown. WireLikeTheMainWindow hooks the handlers the way the application does and logs each
 * event, so that tests can compare whole event sequences. Tests let the controller pick up plugs
 * by running pending events or by calling DeviceChange directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/hid/DynamicLibrary.h"
#include "framework/hid/HidLibraries.h"
#include "link/hid/Hid.h"
#include "link/hid/JvHidControllerClass.h"
#include "link/hid/SetupApi.h"
#include "tests/link/hid/FakeHidFixture.h"
#include "tests/support/RunLoop.h"

namespace dsp {
namespace {

// The controller as the main window uses it: enumerate on every change, check the processor out
// while it is offered, check it in when it is unplugged. Every event is written to a log.
class ControllerTest : public test::FakeHidFixture {
protected:
    // The controller is made only after the base fixture's SetUp, so it works against that
    // fixture's bus; hidCtl_ keeps the raw pointer for the handlers.
    void SetUp() override {
        FakeHidFixture::SetUp();
        controller_ = std::make_unique<TJvHidDeviceController>(nullptr);
        hidCtl_ = controller_.get();
    }
    // Resetting the controller before the base teardown lets handlers that run during its
    // destruction still reach the bus and the log.
    void TearDown() override {
        controller_.reset();
        FakeHidFixture::TearDown();
    }

    // The vendor and product pair 0x0168/0x0821 is the processor's: CheckOutOperationsAndCounts
    // counts exactly one device with both, the one plugged by ProcessorConfig.
    void WireLikeTheMainWindow() {
        // Returning true keeps the enumeration going, so every listed device is offered with its
        // index. Only a matching device that CheckOutByIndex accepts becomes processor_.
        controller_->SetOnEnumerate([this](TJvHidDevice* dev, std::int32_t idx) {
            log_.push_back("enumerate " + std::to_string(idx));
            if (dev->Attributes().VendorID == 0x0168 && dev->Attributes().ProductID == 0x0821 &&
                hidCtl_->CheckOutByIndex(dev, idx)) {
                processor_ = dev;
                log_.push_back("checked out");
            }
            return true;
        });
        // Only the processor is checked back in, through hidCtl_, which brings the checked-out
        // count back to zero once it is unplugged.
        controller_->SetDevUnplug([this](TJvHidDevice* dev) {
            log_.push_back("unplug " + dev->ProductName());
            if (dev->Attributes().VendorID == 0x0168 && dev->Attributes().ProductID == 0x0821) {
                processor_ = nullptr;
                hidCtl_->CheckIn(dev);
            }
        });
        controller_->SetOnRemoval(
            [this](TJvHidDevice* dev) { log_.push_back("removal " + dev->ProductName()); });
        controller_->SetOnArrival(
            [this](TJvHidDevice* dev) { log_.push_back("arrival " + dev->ProductName()); });
        // Each change enumerates again, so the log shows "change" followed by one "enumerate i"
        // for each listed device.
        controller_->SetDeviceChangeEvent([this](TObject*) {
            log_.push_back("change");
            hidCtl_->Enumerate();
        });
    }

    std::unique_ptr<TJvHidDeviceController> controller_;
    // What the handlers use: unlike controller_, it still points at the controller while it is
    // destroyed, when the unplug handler of a checked-out device checks it in.
    TJvHidDeviceController* hidCtl_ = nullptr;
    // The checked-out processor, or null from the moment its unplug handler runs.
    TJvHidDevice* processor_ = nullptr;
    // Events in the order they happened, for tests that compare whole sequences.
    std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

// Setting the handler raises no change. The first processed notification raises one even on an
// empty bus, and so does the direct call right after it. After that, a notification or a call with
// no device added or removed raises nothing.
TEST_F(ControllerTest, FirstNotificationCountsAsAChangeEvenWithoutDevices) {
    int changes = 0;
    controller_->SetDeviceChangeEvent([&](TObject* sender) {
        EXPECT_EQ(sender, controller_.get());
        ++changes;
    });
    EXPECT_EQ(changes, 0);  // setting the handler enumerated, but nothing changed yet
    test::RunPendingEvents();
    EXPECT_EQ(changes, 1);
    controller_->DeviceChange();  // a direct call reuses the first notification's mark
    EXPECT_EQ(changes, 2);
    bus_->NotifyChanged();
    test::RunPendingEvents();
    EXPECT_EQ(changes, 2);  // a platform notification with nothing changed raises nothing
    controller_->DeviceChange();
    EXPECT_EQ(changes, 2);
}

// Both devices are on the bus before the handlers are wired, so the first run of events checks out
// the processor and leaves the other device checked in: one out, one in.
TEST_F(ControllerTest, ProcessorIsCheckedOutAndStaysSoAcrossOtherChanges) {
    bus_->Plug(test::OtherConfig(0x046D, 0xC077), false);
    bus_->Plug(test::ProcessorConfig(), false);
    WireLikeTheMainWindow();
    test::RunPendingEvents();
    ASSERT_NE(processor_, nullptr);
    EXPECT_EQ(controller_->NumCheckedOutDevices(), 1);
    EXPECT_EQ(controller_->NumCheckedInDevices(), 1);

    log_.clear();
    // A third device raises arrival and then change, and the change enumerates all three listed
    // devices from index 0.
    bus_->Plug(test::OtherConfig(0x1234, 0x0001));
    test::RunPendingEvents();
    EXPECT_EQ(log_, (Log{"arrival Other", "change", "enumerate 0", "enumerate 1", "enumerate 2"}));
    // Index 1 is the processor, the second device plugged; as it is already checked out,
    // CheckOutByIndex refuses it and writes null into its argument.
    TJvHidDevice* again = nullptr;
    EXPECT_FALSE(controller_->CheckOutByIndex(again, 1));
    EXPECT_EQ(again, nullptr);
    EXPECT_EQ(controller_->Devices().size(), 3u);
}

// The unplug is logged before the change. The handler checks the processor in, and the change that
// follows enumerates only the other device, so nothing is left unplugged or checked out.
TEST_F(ControllerTest, UnpluggingTheCheckedOutProcessorChecksItIn) {
    auto device = bus_->Plug(test::ProcessorConfig(), false);
    bus_->Plug(test::OtherConfig(0x046D, 0xC077), false);
    WireLikeTheMainWindow();
    test::RunPendingEvents();
    ASSERT_NE(processor_, nullptr);
    log_.clear();
    bus_->Unplug(device);
    test::RunPendingEvents();
    EXPECT_EQ(log_, (Log{"unplug DSP Processor", "change", "enumerate 0"}));
    EXPECT_EQ(processor_, nullptr);
    EXPECT_EQ(controller_->Devices().size(), 1u);
    EXPECT_EQ(controller_->NumUnpluggedDevices(), 0);
    EXPECT_EQ(controller_->NumCheckedOutDevices(), 0);
    EXPECT_EQ(controller_->NumCheckedInDevices(), 1);
}

// Devices 1 and 3 are unplugged and DeviceChange is called once. The log shows device 3 handled
// before device 1, each with its unplug before its removal, and device 2 stays listed.
TEST_F(ControllerTest, RemovalsRunFromTheEndOfTheList) {
    auto first = bus_->Plug(test::OtherConfig(1, 1), false);
    auto second = bus_->Plug(test::OtherConfig(2, 2), false);
    TFakeHidDeviceConfig third = test::OtherConfig(3, 3);
    third.product = "Third";
    auto last = bus_->Plug(third, false);
    test::RunPendingEvents();
    controller_->SetDevUnplug([this](TJvHidDevice* dev) {
        log_.push_back("unplug " + std::to_string(dev->Attributes().VendorID));
    });
    controller_->SetOnRemoval([this](TJvHidDevice* dev) {
        log_.push_back("removal " + std::to_string(dev->Attributes().VendorID));
    });
    bus_->Unplug(first, false);
    bus_->Unplug(last, false);
    controller_->DeviceChange();
    EXPECT_EQ(log_, (Log{"unplug 3", "removal 3", "unplug 1", "removal 1"}));
    ASSERT_EQ(controller_->Devices().size(), 1u);
    EXPECT_EQ(controller_->Devices()[0]->Attributes().VendorID, 2);
}

// A device that the test checks out and never checks in stays listed after it is unplugged. Each
// change raises its removal again, but its unplug only once. CheckIn then nulls the pointer and
// takes it off the list, and plugging again lists a new object that is plugged in.
TEST_F(ControllerTest, AnUnpluggedDeviceKeptCheckedOutIsRemovedAgainAtEveryChange) {
    auto device = bus_->Plug(test::ProcessorConfig(), false);
    test::RunPendingEvents();
    TJvHidDevice* held = nullptr;
    ASSERT_TRUE(controller_->CheckOut(held));
    int unplugs = 0, removals = 0, changes = 0;
    controller_->SetDevUnplug([&](TJvHidDevice*) { ++unplugs; });
    controller_->SetOnRemoval([&](TJvHidDevice*) { ++removals; });
    controller_->SetDeviceChangeEvent([&](TObject*) { ++changes; });
    changes = 0;  // setting the handler enumerated once
    bus_->Unplug(device, false);
    controller_->DeviceChange();
    controller_->DeviceChange();
    EXPECT_EQ(unplugs, 1);  // the handler is taken away after its one call
    EXPECT_EQ(removals, 2);
    EXPECT_EQ(changes, 2);
    // The held object is closed: it is not plugged in, its handle is invalid, and it counts as
    // unplugged instead of checked out.
    EXPECT_FALSE(held->IsPluggedIn());
    EXPECT_EQ(held->HidFileHandle(), kInvalidHidHandle);
    EXPECT_EQ(controller_->NumUnpluggedDevices(), 1);
    EXPECT_EQ(controller_->NumCheckedOutDevices(), 0);
    controller_->CheckIn(held);
    EXPECT_EQ(held, nullptr);
    EXPECT_TRUE(controller_->Devices().empty());
    EXPECT_EQ(controller_->NumUnpluggedDevices(), 0);
    // The device comes back as a new object.
    bus_->Plug(test::ProcessorConfig(), false);
    controller_->DeviceChange();
    ASSERT_EQ(controller_->Devices().size(), 1u);
    EXPECT_TRUE(controller_->Devices()[0]->IsPluggedIn());
}

// Of the three devices, two have vendor 0x0168 and two have product 0x0821, and only the processor
// has both. A product of -1 in CountByID and CheckOutByID matches any product.
TEST_F(ControllerTest, CheckOutOperationsAndCounts) {
    bus_->Plug(test::OtherConfig(0x0168, 0x0001), false);
    bus_->Plug(test::ProcessorConfig(), false);
    bus_->Plug(test::OtherConfig(0x0999, 0x0821), false);
    test::RunPendingEvents();
    // dev starts as a non-null marker, so the test can see that a failed CheckOutByIndex, with -1
    // or with 3 (one past the last index), writes null.
    TJvHidDevice* dev = reinterpret_cast<TJvHidDevice*>(1);
    for (std::int32_t bad : {-1, 3}) {
        EXPECT_FALSE(controller_->CheckOutByIndex(dev, bad)) << bad;
        EXPECT_EQ(dev, nullptr) << bad;
    }
    EXPECT_EQ(controller_->CountByID(0x0168, -1), 2);
    EXPECT_EQ(controller_->CountByID(0x0168, 0x0821), 1);
    // Both OtherConfig devices carry the product name "Other", and all three devices are of class
    // "HIDClass".
    EXPECT_EQ(controller_->CountByProductName("Other"), 2);
    EXPECT_EQ(controller_->CountByClass("HIDClass"), 3);
    EXPECT_EQ(controller_->CountByCallback(
                  [](TJvHidDevice* d) { return d->Attributes().ProductID == 0x0821; }),
              2);

    // Check-out by vendor takes the free devices in list order: first the 0x0001 device, then the
    // processor, then none is left. An empty class or product name matches nothing, and the vendor
    // name "WQJ" takes the remaining device, so three are out and none is in.
    ASSERT_TRUE(controller_->CheckOutByID(dev, 0x0168, -1));
    EXPECT_EQ(dev->Attributes().ProductID, 0x0001);  // the first free device of the vendor
    TJvHidDevice* second = nullptr;
    ASSERT_TRUE(controller_->CheckOutByID(second, 0x0168, -1));
    EXPECT_EQ(second->Attributes().ProductID, 0x0821);
    TJvHidDevice* none = nullptr;
    EXPECT_FALSE(controller_->CheckOutByID(none, 0x0168, -1));
    EXPECT_FALSE(controller_->CheckOutByClass(none, ""));
    EXPECT_FALSE(controller_->CheckOutByProductName(none, ""));
    ASSERT_TRUE(controller_->CheckOutByVendorName(none, "WQJ"));
    EXPECT_EQ(controller_->NumCheckedOutDevices(), 3);
    EXPECT_EQ(controller_->NumCheckedInDevices(), 0);

    // A null pointer is accepted by CheckIn. Checking dev in through hidCtl_ nulls the caller's
    // pointer and frees one device.
    TJvHidDevice* nothing = nullptr;
    controller_->CheckIn(nothing);
    hidCtl_->CheckIn(dev);
    EXPECT_EQ(dev, nullptr);
    EXPECT_EQ(controller_->NumCheckedInDevices(), 1);
    // The callback is offered the free device already opened, since its vendor name reads as
    // non-empty. After the callback refuses, a plain CheckOut takes that same device, the 0x0001
    // one that was just checked in.
    TJvHidDevice* refused = nullptr;
    EXPECT_FALSE(controller_->CheckOutByCallback(refused, [](TJvHidDevice* d) {
        EXPECT_NE(d->VendorName(), "");  // the device is open to the callback
        return false;
    }));
    ASSERT_TRUE(controller_->CheckOut(refused));
    EXPECT_EQ(refused->Attributes().ProductID, 0x0001);
}

// Without an enumerate handler, Enumerate returns 0 on an empty list and 1 with two devices. A
// handler that returns false stops the enumeration after index 0, and the result is still 1.
TEST_F(ControllerTest, EnumerateWithoutHandlerOffersOneDevice) {
    EXPECT_EQ(controller_->Enumerate(), 0);
    bus_->Plug(test::ProcessorConfig(), false);
    bus_->Plug(test::OtherConfig(5, 5), false);
    test::RunPendingEvents();
    EXPECT_EQ(controller_->Enumerate(), 1);
    std::vector<std::int32_t> offered;
    controller_->SetOnEnumerate([&](TJvHidDevice*, std::int32_t idx) {
        offered.push_back(idx);
        return false;
    });
    EXPECT_EQ(controller_->Enumerate(), 1);
    EXPECT_EQ(offered, std::vector<std::int32_t>{0});
}

// Setting the same handler object again neither enumerates nor lists the device plugged meanwhile.
// A different handler enumerates at once, raising one change and listing both devices.
TEST_F(ControllerTest, TheSameChangeHandlerAgainDoesNotEnumerate) {
    bus_->Plug(test::ProcessorConfig(), false);
    test::RunPendingEvents();
    int changes = 0;
    TJvHidNotifyEvent handler = [&](TObject*) { ++changes; };
    controller_->SetDeviceChangeEvent(handler);
    changes = 0;  // setting the handler enumerated once
    bus_->Plug(test::OtherConfig(7, 7), false);
    controller_->SetDeviceChangeEvent(handler);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(controller_->Devices().size(), 1u);
    controller_->SetDeviceChangeEvent([&](TObject*) { ++changes; });
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(controller_->Devices().size(), 2u);
}

// The handler plugs a second device and runs events while it is still handling the first change.
// That nested notification is not acted on, so the list holds one device.
TEST_F(ControllerTest, ANotificationDuringAHandlerIsLost) {
    test::RunPendingEvents();
    bool armed = false, plugged = false;
    controller_->SetDeviceChangeEvent([&](TObject*) {
        if (!armed || plugged) return;
        plugged = true;
        bus_->Plug(test::OtherConfig(9, 9));  // its notification arrives while this handler runs
        test::RunPendingEvents();
    });
    armed = true;
    bus_->Plug(test::ProcessorConfig());
    test::RunPendingEvents();
    EXPECT_TRUE(plugged);
    EXPECT_EQ(controller_->Devices().size(), 1u);
}

// A data error handler set before the device is listed does not reach it. After the handler is
// cleared with null and set again, the listed device holds it.
TEST_F(ControllerTest, DataErrorHandlerReachesListedDevicesOnlyWhenSetAgain) {
    bus_->Plug(test::ProcessorConfig(), false);
    int errors = 0;
    TJvHidDataErrorEvent onError = [&](TJvHidDevice*, std::uint32_t) { ++errors; };
    controller_->SetDevDataError(onError);
    test::RunPendingEvents();
    ASSERT_EQ(controller_->Devices().size(), 1u);
    TJvHidDevice* dev = controller_->Devices()[0];
    EXPECT_FALSE(static_cast<bool>(dev->OnDataError()));
    controller_->SetDevDataError(nullptr);
    controller_->SetDevDataError(onError);
    EXPECT_TRUE(static_cast<bool>(dev->OnDataError()));
}

// Values set on the controller reach a listed device only if the device has not been given its
// own. The first device follows the sleep time of 20 and the second unplug handler, while the
// second device keeps 250 and its individual handler. The first device's 100 shows that the
// earlier 500 was not applied to it when it was listed.
TEST_F(ControllerTest, DevicesTakeTheControllersHandlersButKeepTheirOwn) {
    bus_->Plug(test::ProcessorConfig(), false);
    bus_->Plug(test::OtherConfig(3, 3), false);
    TJvHidPlugEvent first = [](TJvHidDevice*) {};
    controller_->SetDevUnplug(first);
    controller_->SetDevThreadSleepTime(500);
    test::RunPendingEvents();
    TJvHidDevice* own = controller_->Devices()[1];
    TJvHidPlugEvent individual = [](TJvHidDevice*) {};
    own->SetOnUnplug(individual);
    own->SetThreadSleepTime(250);
    EXPECT_EQ(controller_->Devices()[0]->ThreadSleepTime(), 100);  // new devices start at 100
    controller_->SetDevThreadSleepTime(100);
    controller_->SetDevThreadSleepTime(20);
    TJvHidPlugEvent second = [](TJvHidDevice*) {};
    controller_->SetDevUnplug(second);
    EXPECT_TRUE(controller_->Devices()[0]->OnUnplug() == second);
    EXPECT_TRUE(own->OnUnplug() == individual);
    EXPECT_EQ(controller_->Devices()[0]->ThreadSleepTime(), 20);
    EXPECT_EQ(own->ThreadSleepTime(), 250);
}

// SetVersion does not change the version text. HidVersion gives the fake bus's text here.
TEST_F(ControllerTest, VersionTexts) {
    EXPECT_EQ(controller_->Version(), "1.0.34");
    controller_->SetVersion("9");
    EXPECT_EQ(controller_->Version(), "1.0.34");
    EXPECT_EQ(controller_->HidVersion(), "fake HID bus 1.0");
}

// With the setup library's built-in exports unregistered, the controller stays empty although the
// processor is plugged: no change events, no check-out and zero counts, while HidGuid still gives
// the HID interface GUID.
TEST(ControllerWithoutLibraries, StaysEmpty) {
    auto bus = std::make_shared<TFakeHidBus>();
    auto previous = SetHidBackend(bus);
    bus->Plug(test::ProcessorConfig());
    // The exports are saved before unregistering, so that registering them again at the end
    // restores the library for later tests.
    const auto saved = BuiltinLibraryExports(kSetupLibraryName);
    UnregisterBuiltinLibrary(kSetupLibraryName);
    {
        TJvHidDeviceController controller(nullptr);
        int changes = 0;
        controller.SetDeviceChangeEvent([&](TObject*) { ++changes; });
        test::RunPendingEvents();
        controller.DeviceChange();
        EXPECT_EQ(changes, 0);
        EXPECT_TRUE(controller.HidGuid() == kHidInterfaceGuid);
        TJvHidDevice* dev = nullptr;
        EXPECT_FALSE(controller.CheckOut(dev));
        EXPECT_EQ(controller.CountByID(0x0168, -1), 0);
    }
    RegisterBuiltinLibrary(kSetupLibraryName, saved);
    SetHidBackend(previous);
}

// The setup library binds first; when the HID library then cannot, the controller holds on to
// neither.
TEST(ControllerWithoutLibraries, AHidLibraryThatCannotBindLeavesTheSetupLibraryFree) {
    auto bus = std::make_shared<TFakeHidBus>();
    auto previous = SetHidBackend(bus);
    const auto saved = BuiltinLibraryExports(HidModuleName);
    std::vector<TLibraryExport> reduced = saved;
    // Removing the single HidP_GetCaps export is enough to stop the HID library from binding.
    std::erase_if(reduced, [](const TLibraryExport& e) { return e.name == "HidP_GetCaps"; });
    RegisterBuiltinLibrary(HidModuleName, reduced);
    {
        TJvHidDeviceController controller(nullptr);
        EXPECT_FALSE(IsHidLoaded());
        EXPECT_FALSE(IsSetupApiLoaded());
    }
    EXPECT_FALSE(IsSetupApiLoaded());
    // The saved exports are restored before the next controller is made, which is what lets that
    // controller bind again.
    RegisterBuiltinLibrary(HidModuleName, saved);
    // Bound again, it is let go with the last controller as usual.
    {
        TJvHidDeviceController controller(nullptr);
        EXPECT_TRUE(IsSetupApiLoaded());
    }
    EXPECT_FALSE(IsSetupApiLoaded());
    SetHidBackend(previous);
}

// Only codes in the HID facility, 0x0011 in the upper half, with a non-zero severity give text:
// 0x40110000 and 0xC0110011 do, while 0x00110005 and the 0x0012 facility codes give empty text
// even when both severity bits are set. Unknown codes show up as lowercase hex.
TEST(HidStatusTexts, ErrorsOnlyForErrorCodes) {
    struct Case {
        NTSTATUS code;
        const char* text;
    } cases[] = {
        {HIDP_STATUS_SUCCESS, ""},
        {0x00120000, ""},
        {0xC0120001, ""},
        {HIDP_STATUS_NULL, "HID Error: device not plugged in"},
        {HIDP_STATUS_BUFFER_TOO_SMALL, "HID Error: buffer too small"},
        {HIDP_STATUS_NOT_IMPLEMENTED, "HID Error: not implemented"},
        {0xC0110011, "HID Error: unknown HID error c0110011"},
        {0x40110000, "HID Error: unknown HID error 40110000"},
    };
    for (const Case& c : cases) EXPECT_EQ(HidErrorString(c.code), c.text) << std::hex << c.code;
    EXPECT_NO_THROW(HidCheck(HIDP_STATUS_SUCCESS));
    EXPECT_NO_THROW(HidError(0x00120000));
    EXPECT_NO_THROW(HidCheck(0x00110005));  // not success, but not an error either
    // HidCheck throws EHidClientError carrying the same text that HidErrorString gives for that
    // code.
    try {
        HidCheck(HIDP_STATUS_USAGE_NOT_FOUND);
        ADD_FAILURE() << "no exception";
    } catch (const EHidClientError& e) {
        EXPECT_EQ(e.Message(), "HID Error: usage not found");
    }
}

}  // namespace
}  // namespace dsp
