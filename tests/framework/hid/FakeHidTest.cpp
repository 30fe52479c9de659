/*
 * Tests that install a fake HID bus as the backend behind the Windows-style SetupDi, HidD and Hid
 * file calls, and then drive those calls against fake devices plugged into it. The fixture swaps
 * the bus in before each test and puts the previous backend back afterwards, so a test sees only
 * the devices it plugs. Devices get the paths "fake-hid/1", "fake-hid/2" and so on in plug order.
 * A handle from HidCreateFile carries reads, writes, overlapped reads and the close. A failing
 * call leaves its reason for HidGetLastError, which the tests read right after it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "framework/hid/FakeHid.h"
#include "framework/hid/HidDeviceServices.h"
#include "framework/hid/HidFile.h"
#include "framework/hid/SetupServices.h"
#include "framework/hid/Utf16.h"

namespace dsp {
namespace {

using namespace hidservices;

class FakeBusTest : public ::testing::Test {
protected:
    // SetHidBackend hands back the backend it replaces; TearDown installs that one again so the
    // fake bus does not outlive the test.
    void SetUp() override { previous_ = SetHidBackend(bus_); }
    void TearDown() override { SetHidBackend(previous_); }

    // A device identity shared by most tests: HidD_GetIndexedString answers index 4 with
    // "Schnittstelle", the physical descriptor is six bytes, and HidD_GetInputReport for report 0
    // answers {0, 9, 8}.
    static TFakeHidDeviceConfig Processor() {
        TFakeHidDeviceConfig s;
        s.vendorId = 0x0168;
        s.productId = 0x0821;
        s.versionNumber = 0x0100;
        s.manufacturer = "WQJ";
        s.product = "DSP 3x6";
        s.serialNumber = "A1";
        s.indexedStrings[4] = "Schnittstelle";
        s.physicalDescriptor = {1, 2, 3, 4, 5, 6};
        s.inputReports[0] = {0, 9, 8};
        return s;
    }

    std::shared_ptr<TFakeHidBus> bus_ = std::make_shared<TFakeHidBus>();
    std::shared_ptr<IHidBackend> previous_;
};

// Converts up to the first zero char16_t, so the buffer must hold a terminated string.
std::string WideBufferText(const char16_t* buffer) { return Utf16ToUtf8(std::u16string(buffer)); }

TEST_F(FakeBusTest, EnumerationWalksPathsIdentitiesAndProperties) {
    bus_->Plug(Processor());
    TFakeHidDeviceConfig other;
    other.vendorId = 0x046D;
    other.properties[SPDRP_CAPABILITIES] = std::uint32_t(0x84);
    bus_->Plug(other);

    TGUID guid;
    HidD_GetHidGuid(&guid);
    // The returned set must be destroyed; the end of the test destroys it once and checks that a
    // second destroy is refused.
    HDEVINFO set =
        SetupDiGetClassDevsW(&guid, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    ASSERT_NE(set, InvalidDeviceInfoSet());
    SP_DEVICE_INTERFACE_DATA item;
    std::vector<std::string> paths;
    std::vector<std::uint32_t> ids;
    // The loop ends when enumeration fails; the check after it expects that failure to be
    // ERROR_NO_MORE_ITEMS and not some other error.
    for (std::uint32_t i = 0; SetupDiEnumDeviceInterfaces(set, nullptr, &guid, i, &item); ++i) {
        std::uint32_t needed = 0;
        // A null buffer with size 0 is refused, and the size to allocate comes back in needed.
        EXPECT_FALSE(SetupDiGetDeviceInterfaceDetailA(set, &item, nullptr, 0, &needed, nullptr));
        EXPECT_EQ(HidGetLastError(), ERROR_INSUFFICIENT_BUFFER);
        std::vector<std::uint8_t> buffer(needed);
        auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_A*>(buffer.data());
        // A cbSize of 8 is not the size of the detail structure, so the call is refused even
        // though the buffer is big enough; only kDeviceInterfaceDetailDataASize is accepted.
        detail->cbSize = 8;
        EXPECT_FALSE(
            SetupDiGetDeviceInterfaceDetailA(set, &item, detail, needed, nullptr, nullptr));
        detail->cbSize = kDeviceInterfaceDetailDataASize;
        SP_DEVINFO_DATA info;
        ASSERT_TRUE(SetupDiGetDeviceInterfaceDetailA(set, &item, detail, needed, nullptr, &info));
        paths.push_back(detail->DevicePath);
        ids.push_back(info.DevInst);

        char16_t text[64];
        std::uint32_t type = 0;
        // Index 0 is the Processor device and index 1 is the other device, because enumeration
        // follows plug order.
        if (i == 0) {
            ASSERT_TRUE(SetupDiGetDeviceRegistryPropertyW(set, &info, SPDRP_DEVICEDESC, &type,
                                                          reinterpret_cast<std::uint8_t*>(text),
                                                          sizeof text, nullptr));
            EXPECT_EQ(type, REG_SZ);
            EXPECT_EQ(WideBufferText(text), "DSP 3x6");
            ASSERT_TRUE(SetupDiGetDeviceRegistryPropertyW(set, &info, SPDRP_HARDWAREID, &type,
                                                          reinterpret_cast<std::uint8_t*>(text),
                                                          sizeof text, nullptr));
            EXPECT_EQ(type, REG_MULTI_SZ);
            EXPECT_EQ(WideBufferText(text), "HID\\VID_0168&PID_0821");
            // The 21 characters of the id sit at indexes 0 to 20, with their zero at 21, so index
            // 22 holds the second zero.
            EXPECT_EQ(text[22], u'\0');  // the list ends with an empty string
            std::uint32_t needed2 = 0;
            EXPECT_FALSE(SetupDiGetDeviceRegistryPropertyW(set, &info, SPDRP_DEVICEDESC, &type,
                                                           reinterpret_cast<std::uint8_t*>(text), 4,
                                                           &needed2));
            EXPECT_EQ(HidGetLastError(), ERROR_INSUFFICIENT_BUFFER);
            // "DSP 3x6" is 7 characters plus a zero, which makes 8 char16_t or 16 bytes.
            EXPECT_EQ(needed2, 16u);
            // Processor() sets no friendly name, and asking for a property a device lacks fails
            // with ERROR_INVALID_DATA.
            EXPECT_FALSE(SetupDiGetDeviceRegistryPropertyW(set, &info, SPDRP_FRIENDLYNAME, &type,
                                                           reinterpret_cast<std::uint8_t*>(text),
                                                           sizeof text, nullptr));
            EXPECT_EQ(HidGetLastError(), ERROR_INVALID_DATA);
        } else {
            std::uint32_t number = 0;
            // The capabilities value was stored as a 32-bit number, so it comes back as REG_DWORD
            // into exactly 4 bytes.
            ASSERT_TRUE(SetupDiGetDeviceRegistryPropertyW(set, &info, SPDRP_CAPABILITIES, &type,
                                                          reinterpret_cast<std::uint8_t*>(&number),
                                                          4, nullptr));
            EXPECT_EQ(type, REG_DWORD);
            EXPECT_EQ(number, 0x84u);
        }
    }
    EXPECT_EQ(HidGetLastError(), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(paths, (std::vector<std::string>{"fake-hid/1", "fake-hid/2"}));
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, 2}));
    EXPECT_TRUE(SetupDiDestroyDeviceInfoList(set));
    EXPECT_FALSE(SetupDiDestroyDeviceInfoList(set));
}

TEST_F(FakeBusTest, ReportsTravelBothWays) {
    auto device = bus_->Plug(Processor());
    std::vector<std::uint8_t> seen;
    device->SetOutputHandler([&](const std::vector<std::uint8_t>& report) { seen = report; });
    THidHandle h = HidCreateFile(device->Path(), kHidAccessRead | kHidAccessWrite, false);
    ASSERT_NE(h, kInvalidHidHandle);

    // The leading 0 is the report id. The written count and the bytes the output handler sees both
    // include it.
    const std::uint8_t out[] = {0, 0x10, 0x02, 0x00};
    std::uint32_t written = 0;
    ASSERT_TRUE(HidWriteFile(h, out, sizeof out, &written));
    EXPECT_EQ(written, 4u);
    EXPECT_EQ(seen, std::vector<std::uint8_t>(out, out + 4));

    device->SendInputReport({0, 0x10, 0x03});
    std::uint8_t in[8] = {};
    std::uint32_t got = 0;
    // Only 3 bytes are read into the 8-byte buffer, because the count follows the report's length.
    ASSERT_TRUE(HidReadFile(h, in, sizeof in, &got));
    EXPECT_EQ(got, 3u);
    EXPECT_EQ(in[2], 0x03);
    EXPECT_TRUE(HidCloseHandle(h));
    // A closed handle cannot be closed again. Once closed, it no longer counts among the device's
    // open connections.
    EXPECT_FALSE(HidCloseHandle(h));
    EXPECT_EQ(device->OpenConnections(), 0);
}

TEST_F(FakeBusTest, OverlappedReadCompletesOnlyWhileItsThreadWaits) {
    auto device = bus_->Plug(Processor());
    THidHandle h = HidCreateFile(device->Path(), kHidAccessRead, true);
    ASSERT_NE(h, kInvalidHidHandle);
    std::uint8_t buffer[4] = {};
    int completions = 0;
    // Starts at 99 so the check below shows the completion really set it.
    std::uint32_t bytes = 99;
    ASSERT_TRUE(HidReadFileEx(h, buffer, sizeof buffer, [&](std::uint32_t error, std::uint32_t n) {
        ++completions;
        EXPECT_EQ(error, ERROR_SUCCESS);
        bytes = n;
    }));
    EXPECT_FALSE(HidReadFileEx(h, buffer, sizeof buffer, nullptr));  // one pending read per handle
    // No report has arrived yet, so a 1 ms wait times out and returns 0.
    EXPECT_EQ(HidWaitForCompletion(h, 1), 0u);
    std::uint32_t result = 0;
    EXPECT_FALSE(HidGetOverlappedResult(h, &result));
    EXPECT_EQ(HidGetLastError(), ERROR_IO_INCOMPLETE);

    device->SendInputReport({0, 7, 7, 7, 7, 7});
    // The report is in, but the completion runs only inside a wait on this handle, not when the
    // report is sent.
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(HidWaitForCompletion(h, 1000), WAIT_IO_COMPLETION);
    EXPECT_EQ(completions, 1);
    // The six-byte report does not fit the 4-byte buffer and is cut to 4 bytes.
    EXPECT_EQ(bytes, 4u);  // cut to the buffer
    ASSERT_TRUE(HidGetOverlappedResult(h, &result));
    EXPECT_EQ(result, 4u);

    // A read with no completion callback is accepted. Cancelling it makes the result query fail
    // and set the count to 0.
    ASSERT_TRUE(HidReadFileEx(h, buffer, sizeof buffer, nullptr));
    EXPECT_TRUE(HidCancelIo(h));
    EXPECT_FALSE(HidGetOverlappedResult(h, &result));
    EXPECT_EQ(result, 0u);
    HidCloseHandle(h);
    // Cancelling on a closed handle fails.
    EXPECT_FALSE(HidCancelIo(h));
}

TEST_F(FakeBusTest, ClosingAHandleEndsAWaitOnAnotherThread) {
    auto device = bus_->Plug(Processor());
    THidHandle h = HidCreateFile(device->Path(), kHidAccessRead, true);
    std::uint8_t buffer[4];
    std::atomic<std::uint32_t> error{0};
    ASSERT_TRUE(HidReadFileEx(h, buffer, sizeof buffer,
                              [&](std::uint32_t e, std::uint32_t) { error = e; }));
    std::atomic<std::uint32_t> waited{0};
    // Whether the close comes before the wait or during it, the wait ends with the read aborted.
    std::thread reader([&] { waited = HidWaitForCompletion(h, 60000); });
    HidCloseHandle(h);
    reader.join();
    EXPECT_EQ(waited.load(), WAIT_IO_COMPLETION);
    EXPECT_EQ(error.load(), ERROR_OPERATION_ABORTED);
}

// A device pulled out between two waits of its reader: the close lets the device go at once;
// the read stays owed to the handle, and the next wait on it completes it as aborted, once.
TEST_F(FakeBusTest, ClosingAHandleWithAReadPendingLetsTheDeviceGoAtOnce) {
    auto device = bus_->Plug(Processor());
    THidHandle h = HidCreateFile(device->Path(), kHidAccessRead, true);
    std::uint8_t buffer[4];
    int completions = 0;
    std::uint32_t error = 0;
    ASSERT_TRUE(HidReadFileEx(h, buffer, sizeof buffer, [&](std::uint32_t e, std::uint32_t) {
        ++completions;
        error = e;
    }));
    // The pending read counts as one open connection until the handle is closed.
    ASSERT_EQ(device->OpenConnections(), 1);
    bus_->Unplug(device);
    ASSERT_TRUE(HidCloseHandle(h));
    EXPECT_EQ(device->OpenConnections(), 0);

    EXPECT_EQ(HidWaitForCompletion(h, 1), WAIT_IO_COMPLETION);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(error, ERROR_OPERATION_ABORTED);
    // The aborted completion is handed over once, so a second wait finds nothing and times out.
    EXPECT_EQ(HidWaitForCompletion(h, 1), 0u);
    EXPECT_EQ(completions, 1);
}

TEST_F(FakeBusTest, UnpluggedDeviceFailsItsConnectionsAndCannotBeOpened) {
    auto device = bus_->Plug(Processor());
    THidHandle h = HidCreateFile(device->Path(), kHidAccessRead | kHidAccessWrite, false);
    bus_->Unplug(device);
    std::uint8_t report[2] = {};
    std::uint32_t n = 0;
    // Both reads and writes on a handle to an unplugged device fail with
    // ERROR_DEVICE_NOT_CONNECTED.
    EXPECT_FALSE(HidReadFile(h, report, 2, &n));
    EXPECT_EQ(HidGetLastError(), ERROR_DEVICE_NOT_CONNECTED);
    EXPECT_FALSE(HidWriteFile(h, report, 2, &n));
    HIDD_ATTRIBUTES attributes;
    EXPECT_TRUE(HidD_GetAttributes(h, &attributes));  // the identity stays known
    HidCloseHandle(h);
    // Once the device is unplugged its path is gone, so asking for access 0 fails as well.
    EXPECT_EQ(HidCreateFile(device->Path(), 0, false), kInvalidHidHandle);
    EXPECT_EQ(HidGetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(FakeBusTest, QueryOnlyDevicesOpenWithoutAccess) {
    TFakeHidDeviceConfig config = Processor();
    // A device that is not readWrite refuses read and write access. Access 0 still opens it for
    // queries such as HidD_GetAttributes.
    config.readWrite = false;
    auto device = bus_->Plug(config);
    EXPECT_EQ(HidCreateFile(device->Path(), kHidAccessRead | kHidAccessWrite, false),
              kInvalidHidHandle);
    EXPECT_EQ(HidGetLastError(), ERROR_ACCESS_DENIED);
    THidHandle h = HidCreateFile(device->Path(), 0, false);
    ASSERT_NE(h, kInvalidHidHandle);
    std::uint8_t report[2] = {};
    std::uint32_t n = 0;
    EXPECT_FALSE(HidWriteFile(h, report, 2, &n));
    EXPECT_EQ(HidGetLastError(), ERROR_ACCESS_DENIED);
    HIDD_ATTRIBUTES attributes;
    ASSERT_TRUE(HidD_GetAttributes(h, &attributes));
    EXPECT_EQ(attributes.ProductID, 0x0821);
    HidCloseHandle(h);
}

TEST_F(FakeBusTest, DeviceServicesAnswerFromTheDevice) {
    auto device = bus_->Plug(Processor());
    THidHandle h = HidCreateFile(device->Path(), kHidAccessRead | kHidAccessWrite, false);
    // The string calls take their buffer size in bytes, so sizeof text is 508 for 254 characters.
    char16_t text[254] = {};
    ASSERT_TRUE(HidD_GetProductString(h, text, sizeof text));
    EXPECT_EQ(WideBufferText(text), "DSP 3x6");
    // "WQJ" needs 8 bytes with its zero, so a 4-byte buffer is refused.
    EXPECT_FALSE(HidD_GetManufacturerString(h, text, 4));
    EXPECT_EQ(HidGetLastError(), ERROR_INSUFFICIENT_BUFFER);
    // String index 0 answers with the list of language ids, here just 0x0409.
    ASSERT_TRUE(HidD_GetIndexedString(h, 0, text, sizeof text));
    EXPECT_EQ(text[0], 0x0409);
    EXPECT_EQ(text[1], 0);
    ASSERT_TRUE(HidD_GetIndexedString(h, 4, text, sizeof text));
    EXPECT_EQ(WideBufferText(text), "Schnittstelle");

    std::uint8_t physical[8];
    // The physical descriptor is 6 bytes. A 4-byte buffer is refused and a 6-byte one is accepted.
    EXPECT_FALSE(HidD_GetPhysicalDescriptor(h, physical, 4));
    EXPECT_EQ(HidGetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_TRUE(HidD_GetPhysicalDescriptor(h, physical, 6));

    std::uint32_t buffers = 0;
    ASSERT_TRUE(HidD_GetNumInputBuffers(h, &buffers));
    EXPECT_EQ(buffers, 32u);
    // 1 and 513 are refused, and the next line shows that 2 is accepted.
    for (std::uint32_t bad : {1u, 513u}) EXPECT_FALSE(HidD_SetNumInputBuffers(h, bad)) << bad;
    ASSERT_TRUE(HidD_SetNumInputBuffers(h, 2));
    // With room for two reports, the three sent leave 2 and 3, so the read below gets 2.
    for (std::uint8_t i = 1; i <= 3; ++i) device->SendInputReport({0, i});
    std::uint8_t report[2];
    std::uint32_t n;
    ASSERT_TRUE(HidReadFile(h, report, 2, &n));
    EXPECT_EQ(report[1], 2);  // the oldest report made room
    HIDD_CONFIGURATION configuration;
    ASSERT_TRUE(HidD_GetConfiguration(h, &configuration, sizeof configuration));
    EXPECT_EQ(configuration.RingBufferSize, 2u);

    std::uint8_t input[3] = {0};
    ASSERT_TRUE(HidD_GetInputReport(h, input, 3));
    EXPECT_EQ(input[1], 9);
    // A feature written under report id 5 is read back when the request's first byte is the same
    // id.
    std::uint8_t feature[3] = {5, 1, 2};
    ASSERT_TRUE(HidD_SetFeature(h, feature, 3));
    std::uint8_t back[3] = {5};
    ASSERT_TRUE(HidD_GetFeature(h, back, 3));
    EXPECT_EQ(back[2], 2);
    std::uint8_t ioctlOut[4];
    // Starts at 7 so the check below shows a failing control call resets the count to 0.
    std::uint32_t returned = 7;
    EXPECT_FALSE(HidDeviceIoControl(h, 0x000B0192, nullptr, 0, ioctlOut, 4, &returned));
    EXPECT_EQ(returned, 0u);
    HidCloseHandle(h);
}

TEST_F(FakeBusTest, WatcherHearsPlugAndUnplug) {
    int changes = 0;
    ASSERT_TRUE(bus_->WatchChanges([&] { ++changes; }));
    auto device = bus_->Plug(Processor());
    // Plug with false does not notify the watcher, so only the first plug and the unplug count,
    // which makes 2.
    bus_->Plug(Processor(), false);
    bus_->Unplug(device);
    EXPECT_EQ(changes, 2);
    // A null callback stops watching, so the NotifyChanged after it reaches no one.
    bus_->WatchChanges(nullptr);
    bus_->NotifyChanged();
    EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace dsp
