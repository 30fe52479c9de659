/*
 * Tests HID device objects through a controller that runs over a fake HID bus. Most tests plug
 * fake devices, call List to build a controller that lists them, check one device out so it opens
 * and starts its read thread, then drive reports or queries and check the device back in. Input
 * reports travel from the fake device through the read thread to the controller's data handler,
 * which the fixture records in received_. The cases cover the data handler, writes from another
 * thread, limited access, cached strings, unplugging, read retries on a manual clock, check-ins
 * made from inside handlers, direct reports, parser queries and refused direct creation.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/hid/HidTypes.h"
#include "framework/runtime/ManualClock.h"
#include "link/hid/JvHidControllerClass.h"
#include "tests/link/hid/FakeHidFixture.h"
#include "tests/support/RunLoop.h"

namespace dsp {
namespace {

// One input report as the data handler saw it: the report ID, passed on its own, and a copy of the
// bytes after it.
struct Received {
    std::uint8_t reportId;
    std::vector<std::uint8_t> data;
};

// One controller with the devices the test plugged in before it, listed by its first notification.
class DeviceTest : public test::FakeHidFixture {
protected:
    // Call only after plugging devices. Assigning to the unique_ptr destroys any earlier
    // controller. The handler copies the bytes out of the buffer it is handed. If nothing is
    // listed, the wait fails as a non-fatal expectation and the test goes on.
    void List() {
        controller_ = std::make_unique<TJvHidDeviceController>(nullptr);
        controller_->SetDevData(
            [this](TJvHidDevice*, std::uint8_t id, const std::uint8_t* data, std::uint16_t size) {
                received_.push_back({id, std::vector<std::uint8_t>(data, data + size)});
            });
        EXPECT_TRUE(test::RunLoopUntil([this] { return !controller_->Devices().empty(); }));
    }
    // The controller goes before the fake bus fixture is torn down, so it releases its devices
    // while the bus still exists.
    void TearDown() override {
        controller_.reset();
        FakeHidFixture::TearDown();
    }
    // If the check-out fails, the failure is recorded and nullptr is returned.
    TJvHidDevice* CheckOutFirst() {
        TJvHidDevice* dev = nullptr;
        EXPECT_TRUE(controller_->CheckOut(dev));
        return dev;
    }

    std::optional<TManualClock> clock_;  // made before the controller, gone after it
    std::unique_ptr<TJvHidDeviceController> controller_;
    // Reports in the order the handler got them; tests wait on its size.
    std::vector<Received> received_;
};

TEST_F(DeviceTest, InputReportsReachTheDataHandlerWithoutTheirIdByte) {
    auto device = bus_->Plug(test::ProcessorConfig(), false);
    List();
    TJvHidDevice* dev = CheckOutFirst();
    // Waits until the read thread holds a reading connection, so the reports below have a reader.
    ASSERT_TRUE(test::RunLoopUntil([&] { return device->ReadingConnections() > 0; }));
    // Byte 0 is report ID 0, so the handler gets 64 bytes. report[1] becomes data[0] and report[5]
    // becomes data[4].
    std::vector<std::uint8_t> report(65, 0);
    report[0] = 0;
    report[1] = 0x10;
    report[5] = 3;
    device->SendInputReport({});  // a read of no bytes is dropped
    device->SendInputReport(report);
    ASSERT_TRUE(test::RunLoopUntil([&] { return !received_.empty(); }));
    // Exactly one entry shows the empty read produced no callback.
    ASSERT_EQ(received_.size(), 1u);
    EXPECT_EQ(received_[0].reportId, 0);
    ASSERT_EQ(received_[0].data.size(), 64u);
    EXPECT_EQ(received_[0].data[0], 0x10);
    EXPECT_EQ(received_[0].data[4], 3);
    controller_->CheckIn(dev);
    // Checking in closes every connection the check-out opened.
    EXPECT_EQ(device->OpenConnections(), 0);
}

TEST_F(DeviceTest, ClearingTheDataHandlerStopsReadingAndSettingItStartsAgain) {
    auto device = bus_->Plug(test::ProcessorConfig(), false);
    List();
    TJvHidDevice* dev = CheckOutFirst();
    // Keeps the fixture's recording handler so it can be put back.
    TJvHidDataEvent handler = dev->OnData();
    dev->SetDataEvent(nullptr);
    device->SendInputReport(std::vector<std::uint8_t>(65, 1));
    // One pass of pending events is enough to deliver anything that was readable, and nothing
    // arrives while no handler is set.
    test::RunPendingEvents();
    EXPECT_TRUE(received_.empty());
    dev->SetDataEvent(handler);
    ASSERT_TRUE(test::RunLoopUntil(
        [&] { return received_.size() == 1; }));  // the report waited in the queue
    device->SendInputReport(std::vector<std::uint8_t>(65, 2));
    ASSERT_TRUE(test::RunLoopUntil([&] { return received_.size() == 2; }));
    // The second report is all 2s, after the first one's 1s.
    EXPECT_EQ(received_[1].data[0], 2);
    controller_->CheckIn(dev);
}

TEST_F(DeviceTest, WritesFromAnotherThreadWhileTheReadThreadReads) {
    auto device = bus_->Plug(test::ProcessorConfig(), false);
    // Echoes byte 1 of each output report in an input report, so every write yields one reply in
    // received_.
    device->SetOutputHandler([&](const std::vector<std::uint8_t>& report) {
        std::vector<std::uint8_t> reply(65, 0);
        reply[1] = report[1];
        device->SendInputReport(reply);
    });
    List();
    TJvHidDevice* dev = CheckOutFirst();
    // Writes run on their own thread while the read thread keeps reading. The report length comes
    // from the device caps, which the check on written expects to be 65.
    std::thread writer([dev] {
        for (std::uint8_t i = 1; i <= 20; ++i) {
            std::vector<std::uint8_t> report(dev->GetCaps().OutputReportByteLength, 0);
            report[1] = i;
            std::uint32_t written = 0;
            // Inside the lambda, ASSERT_TRUE returns only from the lambda, not from the test.
            ASSERT_TRUE(dev->WriteFile(report.data(), std::uint32_t(report.size()), written));
            EXPECT_EQ(written, 65u);
        }
    });
    writer.join();
    ASSERT_TRUE(test::RunLoopUntil([&] { return received_.size() == 20; }));
    // Replies come back in write order. Reply byte 1 becomes data[0] once the ID byte is dropped,
    // so entry i holds i + 1.
    for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(received_[i].data[0], i + 1);
    controller_->CheckIn(dev);
}

TEST_F(DeviceTest, QueryOnlyDeviceChecksOutWithoutReading) {
    TFakeHidDeviceConfig config = test::ProcessorConfig();
    // The device opens for queries only.
    config.readWrite = false;
    auto device = bus_->Plug(config, false);
    List();
    TJvHidDevice* dev = CheckOutFirst();
    EXPECT_FALSE(dev->HasReadWriteAccess());
    EXPECT_EQ(device->ReadingConnections(), 0);
    std::uint8_t report[65] = {};
    // Starts at 7 so the check below shows that a refused write resets it to 0.
    std::uint32_t written = 7;
    EXPECT_FALSE(dev->WriteFile(report, 65, written));
    EXPECT_EQ(written, 0u);
    // Caps are still read without read/write access.
    EXPECT_EQ(dev->GetCaps().InputReportByteLength, 65);
    controller_->CheckIn(dev);
}

TEST_F(DeviceTest, DevicesThatCannotBeOpenedOrIdentifiedAreLeftOut) {
    TFakeHidDeviceConfig closed = test::ProcessorConfig();
    closed.openable = false;
    TFakeHidDeviceConfig anonymous = test::ProcessorConfig();
    anonymous.identifiable = false;
    bus_->Plug(closed, false);
    bus_->Plug(anonymous, false);
    // Only this device, vendor 4, can be both opened and identified, so it alone is listed.
    bus_->Plug(test::OtherConfig(4, 4), false);
    List();
    ASSERT_EQ(controller_->Devices().size(), 1u);
    EXPECT_EQ(controller_->Devices()[0]->Attributes().VendorID, 4);
}

TEST_F(DeviceTest, ThreadSleepTimeTakesTenToTenThousand) {
    bus_->Plug(test::ProcessorConfig(), false);
    List();
    TJvHidDevice* dev = controller_->Devices()[0];
    struct Case {
        std::int32_t value, expected;
    } cases[] = {{10, 10}, {9, 10}, {10000, 10000}, {10001, 10000}, {-5, 10000}};
    for (const Case& c : cases) {
        dev->SetThreadSleepTime(c.value);
        EXPECT_EQ(dev->ThreadSleepTime(), c.expected) << c.value;
    }
}

TEST_F(DeviceTest, StringsComeFromTheDeviceOnceAndOnlyWhileAccessible) {
    TFakeHidDeviceConfig config = test::ProcessorConfig();
    // 0x0409 has a name. 0x1234 has none and is shown by its hex ID, as the expected list below
    // has it.
    config.languageIds = {0x0409, 0x1234};
    config.indexedStrings[3] = "Interface";
    auto device = bus_->Plug(config, false);
    List();
    TJvHidDevice* dev = controller_->Devices()[0];
    EXPECT_EQ(dev->ProductName(), "");  // listed but not accessible
    EXPECT_EQ(dev->GetDeviceStringUnicode(3), "");
    dev = CheckOutFirst();
    EXPECT_EQ(dev->ProductName(), "DSP Processor");
    EXPECT_EQ(dev->VendorName(), "WQJ");
    EXPECT_EQ(dev->SerialNumber(), "0001");
    // String index 0 reads empty even while the device is accessible.
    EXPECT_EQ(dev->GetDeviceStringUnicode(0), "");
    EXPECT_EQ(dev->GetDeviceStringAnsi(3), "Interface");
    EXPECT_EQ(dev->LanguageStrings(),
              (std::vector<std::string>{"English (United States)", "unknown Locale ID $1234"}));
    controller_->CheckIn(dev);
    // The name read while checked out is still returned after check-in.
    EXPECT_EQ(controller_->Devices()[0]->ProductName(), "DSP Processor");  // cached
}

TEST_F(DeviceTest, SerialNumbersThatCannotBeTrustedReadEmpty) {
    struct Case {
        const char* name;
        std::vector<std::uint16_t> languages;
        std::string serial;
        std::string expected;
    } cases[] = {
        {"ordinary", {0x0409}, "X7", "X7"},
        {"no language IDs", {}, "X7", ""},
        {"serial repeats the language list", {0x0409}, "\xD0\x89", ""},  // U+0409
    };
    // Each case plugs its own device and builds its own controller. Both are removed at the end so
    // the next List sees only the next device.
    for (const Case& c : cases) {
        TFakeHidDeviceConfig config = test::ProcessorConfig();
        // With an empty language list the serial number reads empty, even though the device has
        // one.
        config.languageIds = c.languages;
        config.serialNumber = c.serial;
        auto device = bus_->Plug(config, false);
        List();
        TJvHidDevice* dev = CheckOutFirst();
        EXPECT_EQ(dev->SerialNumber(), c.expected) << c.name;
        controller_->CheckIn(dev);
        // The controller goes before the device is unplugged, so it never handles that removal.
        controller_.reset();
        bus_->Unplug(device, false);
    }
}

TEST(LanguageIdCount, LastWordThatIsNotFillDecides) {
    struct Case {
        std::vector<std::uint16_t> words;
        std::size_t count;
    } cases[] = {
        {{0x0409, 0, 0xFFFF, 0xFFFF}, 1},
        {{0x0409, 0x0407, 0xFFFF}, 2},
        {{0xFFFF, 0xFFFF}, 0},
        {{0, 0xFFFF}, 0},
        {{0x0409, 0x0407}, 2},
    };
    // Trailing 0xFFFF and zero words are not counted: {0x0409, 0, 0xFFFF, 0xFFFF} gives 1 and {0,
    // 0xFFFF} gives 0.
    for (const Case& c : cases) EXPECT_EQ(CountLanguageIds(c.words), c.count);
}

TEST_F(DeviceTest, UnplugStepClosesEverythingAndCallsTheHandlerOnce) {
    auto device = bus_->Plug(test::ProcessorConfig(), false);
    List();
    TJvHidDevice* dev = CheckOutFirst();
    std::uint8_t report[65] = {};
    std::uint32_t written;
    ASSERT_TRUE(dev->WriteFile(report, 65, written));  // leaves the synchronous handle open
    EXPECT_NE(dev->HidFileHandle(), kInvalidHidHandle);
    int unplugs = 0;
    dev->SetOnUnplug([&](TJvHidDevice* d) {
        ++unplugs;
        // By the time the handler runs, the device is already marked unplugged.
        EXPECT_FALSE(d->IsPluggedIn());
    });
    bus_->Unplug(device, false);
    controller_->DeviceChange();
    // The second scan finds nothing new, so the handler is not called again.
    controller_->DeviceChange();
    EXPECT_EQ(unplugs, 1);
    EXPECT_FALSE(dev->IsPluggedIn());
    EXPECT_EQ(dev->HidFileHandle(), kInvalidHidHandle);
    EXPECT_EQ(dev->HidOverlappedRead(), kInvalidHidHandle);
    EXPECT_EQ(dev->HidOverlappedWrite(), kInvalidHidHandle);
    // With every handle closed, writes fail.
    EXPECT_FALSE(dev->WriteFile(report, 65, written));
    controller_->CheckIn(dev);
    // The unplugged device leaves the list only once it is checked in.
    EXPECT_TRUE(controller_->Devices().empty());
}

// A device pulled before its removal is handled fails every read at once. Each failure reaches
// the data-error handler, and the thread waits a sleep slice before it reads again instead of
// spinning; checking the device in ends that wait at once.
TEST_F(DeviceTest, ReadsOfAPulledDeviceAreReportedOneSleepSliceApart) {
    // Emplaced before the controller exists, so the read thread waits on this clock rather than
    // real time.
    clock_.emplace();
    auto device = bus_->Plug(test::ProcessorConfig(), false);
    List();
    TJvHidDevice* dev = CheckOutFirst();
    // Sets a 500 ms slice between failed reads.
    dev->SetThreadSleepTime(500);
    std::vector<std::uint32_t> errors;
    dev->SetOnDataError([&](TJvHidDevice*, std::uint32_t error) { errors.push_back(error); });
    ASSERT_TRUE(test::RunLoopUntil([&] { return device->ReadingConnections() > 0; }));

    bus_->Unplug(device, false);
    ASSERT_TRUE(test::RunLoopUntil([&] { return errors.size() == 1; }));
    EXPECT_EQ(errors[0], ERROR_DEVICE_NOT_CONNECTED);
    // Advancing before the read thread waits would make the slice start after the advance.
    ASSERT_TRUE(clock_->WaitForWaiters(1));
    clock_->Advance(std::chrono::milliseconds(499));
    test::RunPendingEvents();
    EXPECT_EQ(errors.size(), 1u);  // the clock stands inside the slice: no second read yet

    // 499 + 1 ms completes the 500 ms slice, so the next read fails at once.
    clock_->Advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(test::RunLoopUntil([&] { return errors.size() == 2; }));
    EXPECT_EQ(errors[1], ERROR_DEVICE_NOT_CONNECTED);
    ASSERT_TRUE(clock_->WaitForWaiters(1));
    controller_->CheckIn(dev);  // would wait for the slice to pass on a clock that stands still
}

TEST_F(DeviceTest, CheckInFromTheDataHandlerItselfNeitherHangsNorCrashes) {
    auto device = bus_->Plug(test::ProcessorConfig(), false);
    List();
    TJvHidDevice* dev = CheckOutFirst();
    bool checkedIn = false;
    dev->SetDataEvent([&](TJvHidDevice* d, std::uint8_t, const std::uint8_t*, std::uint16_t) {
        TJvHidDevice* own = d;
        controller_->CheckIn(own);  // waits for the read thread, which waits for this handler
        checkedIn = true;
    });
    device->SendInputReport(std::vector<std::uint8_t>(65, 0));
    ASSERT_TRUE(test::RunLoopUntil([&] { return checkedIn; }));
    // The result of this wait is not asserted. It only gives the thread time to let go of its
    // connection.
    test::RunLoopUntil([&] { return device->ReadingConnections() == 0; });
    // Still listed because the device stays plugged in. Only the check-out ended.
    EXPECT_FALSE(controller_->Devices()[0]->IsCheckedOut());
}

// Checked in from a modal loop that its data handler runs, the device cannot wait for its read
// thread, which waits for that handler. The thread is freed once the handler has returned, not
// only when the controller goes.
TEST_F(DeviceTest, AReadThreadLeftAtACheckInInsideAModalLoopIsFreedWhenTheLoopEnds) {
    auto device = bus_->Plug(test::ProcessorConfig(), false);
    List();
    TJvHidDevice* dev = CheckOutFirst();
    bool handled = false;
    std::size_t leftInLoop = 0;
    dev->SetDataEvent([&](TJvHidDevice* d, std::uint8_t, const std::uint8_t*, std::uint16_t) {
        TJvHidDevice* own = d;
        controller_->CheckIn(own);
        test::RunPendingEvents();  // the modal loop: it runs what the check-in posted
        // The one orphan counted here is the thread still running this handler.
        leftInLoop = OrphanedReadThreadCount();
        handled = true;
    });
    device->SendInputReport(std::vector<std::uint8_t>(65, 0));
    ASSERT_TRUE(test::RunLoopUntil([&] { return handled; }));
    // Waits up to 5 seconds after the handler returned.
    EXPECT_EQ(leftInLoop, 1u);
    EXPECT_TRUE(
        test::RunLoopUntil([] { return OrphanedReadThreadCount() == 0; }, std::chrono::seconds(5)));
    EXPECT_EQ(device->OpenConnections(), 0);
}

TEST_F(DeviceTest, DirectReportsNeedTheirEntries) {
    TFakeHidDeviceConfig config = test::ProcessorConfig();
    // An ID-0 input report with one data byte 0x42, read back into report[1].
    config.inputReports[0] = {0, 0x42};
    bus_->Plug(config, false);
    List();
    TJvHidDevice* dev = CheckOutFirst();
    std::uint8_t report[65] = {0};
    ASSERT_TRUE(dev->GetInputReport(report, 65));
    EXPECT_EQ(report[1], 0x42);
    controller_->CheckIn(dev);
    // Builds a fresh controller for the changed bus setting.
    controller_.reset();

    bus_->SetDirectReports(false);
    List();
    dev = CheckOutFirst();
    // With direct reports off, both the direct read and the direct write fail.
    EXPECT_FALSE(dev->GetInputReport(report, 65));
    EXPECT_FALSE(dev->SetOutputReport(report, 65));
    controller_->CheckIn(dev);
}

TEST_F(DeviceTest, QueriesNeedAnAccessibleDevice) {
    bus_->Plug(test::ProcessorConfig(), false);
    List();
    TJvHidDevice* listed = controller_->Devices()[0];
    std::uint8_t report[65] = {};
    std::uint32_t value = 0;
    // The device is listed but not opened, so there is no parser data and the query returns
    // HIDP_STATUS_NULL.
    EXPECT_EQ(listed->GetUsageValue(value, report, 65), HIDP_STATUS_NULL);
    // Parameters can still be set on a device that is not accessible.
    listed->SetUsagePageParam(0xFF00);
    EXPECT_EQ(listed->UsagePageParam(), 0xFF00);
    EXPECT_EQ(listed->MaxDataListLength(), 0u);  // the limits stay as they were
    HIDP_LINK_COLLECTION_NODE none = listed->GetLinkCollectionNode(0);
    EXPECT_EQ(none.LinkUsagePage, 0);  // never fetched: every node reads as zeros

    TJvHidDevice* dev = CheckOutFirst();
    dev->SetReportTypeParam(HidP_Output);
    EXPECT_EQ(dev->MaxDataListLength(), 1u);
    dev->SetUsageParam(0x03);
    std::uint8_t bytes[64] = {1, 2, 3};
    report[0] = 0;
    // Usage 0x03 is a 64-byte output value array. bytes[2], which is 3, lands in report[3], after
    // the ID byte in report[0].
    ASSERT_EQ(dev->SetUsageValueArray(bytes, 64, report, 65), HIDP_STATUS_SUCCESS);
    EXPECT_EQ(report[3], 3);
    // Reading an array usage as a single value is refused with HIDP_STATUS_IS_VALUE_ARRAY.
    EXPECT_EQ(dev->GetUsageValue(value, report, 65), HIDP_STATUS_IS_VALUE_ARRAY);
    EXPECT_EQ(dev->GetLinkCollectionNode(0).LinkUsagePage, 0xFF00);
    EXPECT_EQ(dev->GetLinkCollectionNode(1).LinkUsagePage, 0);
    HIDP_VALUE_CAPS caps[2];
    std::uint16_t count = 2;
    // count goes in as the room in caps (2) and comes back as the number filled (1).
    ASSERT_EQ(dev->GetValueCaps(caps, count), HIDP_STATUS_SUCCESS);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(caps[0].ReportCount, 64);
    // Initialising the report clears the value written above, so report[3] is 0 again.
    EXPECT_EQ(dev->InitializeReportForID(HidP_Output, 0, report, 65), HIDP_STATUS_SUCCESS);
    EXPECT_EQ(report[3], 0);
    controller_->CheckIn(dev);
}

TEST(DirectCreation, IsRefusedWithItsMessage) {
    try {
        // Both constructors are expected to throw EControllerError. ADD_FAILURE is reached only if
        // no exception is thrown.
        TJvHidDevice device;
        ADD_FAILURE();
    } catch (const EControllerError& e) {
        EXPECT_EQ(e.Message(), "Direct creation of a TJvHidDevice object is not allowed");
    }
    try {
        TJvHidDeviceReadThread thread(false);
        ADD_FAILURE();
    } catch (const EControllerError& e) {
        EXPECT_EQ(e.Message(), "Direct creation of a TJvDeviceReadThread object is not allowed");
    }
}

}  // namespace
}  // namespace dsp
