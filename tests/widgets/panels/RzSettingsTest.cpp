/*
 * Tests TRzRegIniFile and TRzFrameController. For the store: how a path resolves to a storage file
 * (next to the program, as given, or under XDG folders), reading and writing in three file
 * encodings, writing binary streams, and registry keys kept as ini files under the configuration
 * folder. For the controller: it pushes its settings to added controls through their published
 * properties by name, batches changes between BeginUpdate and EndUpdate, is read directly by
 * framed panels, loads and saves through a store, and reads a legacy FrameFlat property.
 * TScopedEnv points environment variables at temporary folders, and TFramedProbe logs every
 * published setter the controller calls.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "framework/controls/WinControl.h"
#include "framework/text/FileNames.h"
#include "framework/text/Filer.h"
#include "framework/text/Streams.h"
#include "framework/text/StringList.h"
#include "framework/text/WholeFile.h"
#include "tests/support/TempFolder.h"
#include "widgets/panels/RzFrameController.h"
#include "widgets/panels/RzPanel.h"
#include "widgets/panels/RzRegIniFile.h"

namespace dsp {
namespace {

// Points an environment variable elsewhere for one test.
class TScopedEnv {
public:
    // Remembers whether the variable was set, and its old value, before overwriting it. Only the
    // name pointer is kept, so the name must outlive the object; callers pass literals.
    TScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        setenv(name, value.c_str(), 1);
    }
    // Restores the old value, or unsets a variable that was not set before.
    ~TScopedEnv() {
        if (had_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(RzRegIniFile, IniPathsResolveNextToTheProgramOrAsGiven) {
    test::TTempFolder temp;
    TRzRegIniFile store(nullptr);
    // Defaults: the program's own name with ".ini", next to it.
    EXPECT_EQ(store.StorageFile(), ChangeFileExt(ProgramFileName(), ".ini"));
    EXPECT_EQ(store.Path(), store.StorageFile());

    // A bare name goes into ProgramFolder() with ".ini" added; the plain concatenation shows that
    // ProgramFolder() ends with a separator.
    store.SetPath("settings");
    EXPECT_EQ(store.StorageFile(), ProgramFolder() + "settings.ini");

    // A path with a folder is used as it stands, extension and all; writes reach the disk.
    const std::string file = temp.File("conf/editor.cfg");
    // The subfolder is created before the store writes into it.
    ForceDirectories(temp.File("conf"));
    store.SetPath(file);
    store.WriteInteger("Main", "Count", 7);
    store.WriteString("Main", "Name", "Out 1");
    EXPECT_EQ(store.StorageFile(), file);
    // A separate store reading the same file shows the values reached the disk, not just the first
    // store's memory.
    TRzRegIniFile other(nullptr);
    other.SetPath(file);
    EXPECT_EQ(other.ReadInteger("Main", "Count", 0), 7);
    EXPECT_EQ(other.ReadString("Main", "Name", ""), "Out 1");
    EXPECT_TRUE(other.ValueExists("Main", "Name"));
    // The deletion is checked through a third store, so it too must have been written out.
    other.DeleteKey("Main", "Name");
    TRzRegIniFile third(nullptr);
    third.SetPath(file);
    EXPECT_FALSE(third.ValueExists("Main", "Name"));
}

TEST(RzRegIniFile, SpecialFoldersAreTheirXdgCounterparts) {
    test::TTempFolder temp;
    TScopedEnv config("XDG_CONFIG_HOME", temp.File("config"));
    TScopedEnv data("XDG_DATA_HOME", temp.File("data"));
    TRzRegIniFile store(nullptr);
    // The roaming folder maps to XDG_CONFIG_HOME. Here the ".cfg" extension is replaced by ".ini",
    // unlike a path with its own folder, which keeps its extension.
    store.SetSpecialFolder(sfUserAppDataRoaming);
    store.SetPath("Vendor/editor.cfg");
    store.WriteBool("Look", "Flat", true);
    const std::string expected = temp.File("config/Vendor/editor.ini");
    EXPECT_EQ(store.StorageFile(), expected);
    EXPECT_TRUE(FileExists(expected));
    // The resolved name replaced Path: a later rebuild (after any change) starts from it.
    EXPECT_EQ(store.Path(), expected);
    store.SetFileEncoding(feUTF8);
    EXPECT_EQ(store.StorageFile(), expected);
    EXPECT_TRUE(store.ReadBool("Look", "Flat", false));

    TRzRegIniFile local(nullptr);
    // The local folder maps to XDG_DATA_HOME.
    local.SetSpecialFolder(sfUserAppDataLocal);
    local.SetPath("state");
    EXPECT_EQ(local.StorageFile(), temp.File("data/state.ini"));

    // A relative XDG variable is ignored, as the XDG rules say: the home default applies.
    TScopedEnv relative("XDG_CONFIG_HOME", "relative/path");
    TScopedEnv home("HOME", temp.Path());
    EXPECT_EQ(SpecialFolderPath(sfUserAppDataRoaming), temp.File(".config"));
    // sfNone has no folder and gives an empty path.
    EXPECT_EQ(SpecialFolderPath(sfNone), "");
}

TEST(RzRegIniFile, TheIniFileIsWrittenAndReadInItsEncoding) {
    struct Case {
        TRzIniFileEncoding encoding;
        std::string file;  // the file's bytes after one value is written
    };
    const std::string name = "\xE9\x80\x9A\xE9\x81\x93";  // two Chinese characters
    // The file's first section header and key, with CRLF line ends.
    const std::string line = "[Main]\r\nName=";
    // Widens ASCII to UTF-16 little-endian by following each byte with a zero byte.
    auto utf16 = [](const std::string& ascii) {
        std::string out;
        for (char c : ascii) out += std::string(1, c) + '\0';
        return out;
    };
    // Each case pairs an encoding with the exact file bytes it must produce: no byte-order mark
    // for feDefault, EF BB BF before UTF-8 text for feUTF8, and FF FE before UTF-16 little-endian
    // text for feUnicode.
    const Case cases[] = {
        {feDefault, line + "\xCD\xA8\xB5\xC0\r\n"},
        {feUTF8, "\xEF\xBB\xBF" + line + name + "\r\n"},
        {feUnicode, "\xFF\xFE" + utf16(line) + std::string("\x1A\x90\x53\x90", 4) + utf16("\r\n")},
    };
    for (const Case& c : cases) {
        // A new temporary folder for each case means each write starts a fresh file.
        test::TTempFolder temp;
        const std::string file = temp.File("settings.ini");
        TRzRegIniFile store(nullptr);
        store.SetPath(file);
        store.SetFileEncoding(c.encoding);
        store.WriteString("Main", "Name", name);
        EXPECT_EQ(ReadWholeFile(file).value_or(""), c.file) << c.encoding;
        // A second store set to the same encoding reads the name back unchanged.
        TRzRegIniFile reader(nullptr);
        reader.SetPath(file);
        reader.SetFileEncoding(c.encoding);
        EXPECT_EQ(reader.ReadString("Main", "Name", ""), name) << c.encoding;
        // A file with a byte-order mark reads as the mark says, whatever the encoding.
        if (c.encoding != feDefault) {
            TRzRegIniFile other(nullptr);
            other.SetPath(file);
            EXPECT_EQ(other.ReadString("Main", "Name", ""), name) << c.encoding;
        }
    }
}

TEST(RzRegIniFile, ABinaryStreamIsWrittenFromItsPositionOn) {
    test::TTempFolder temp;
    TRzRegIniFile store(nullptr);
    store.SetPath(temp.File("binary.ini"));
    TMemoryStream bytes;
    const std::uint8_t raw[] = {0x01, 0xAB, 0xFF};
    // Writing leaves the position at 3; each case sets its own position before writing.
    bytes.Write(raw, 3);
    struct Case {
        std::int64_t position;
        const char* written;
    };
    // At or past its end a stream has nothing left to write.
    for (const Case& c : {Case{0, "01ABFF"}, Case{1, "ABFF"}, Case{3, ""}, Case{10, ""}}) {
        bytes.SetPosition(c.position);
        EXPECT_NO_THROW(store.WriteBinaryStream("Data", "Blob", bytes)) << c.position;
        EXPECT_EQ(store.ReadString("Data", "Blob", "?"), c.written) << c.position;
    }
}

TEST(RzRegIniFile, RegistryKeysLiveInIniFilesUnderTheConfigurationFolder) {
    test::TTempFolder temp;
    TScopedEnv config("XDG_CONFIG_HOME", temp.Path());
    TRzRegIniFile store(nullptr);
    // In registry mode, keys are kept in ini files under XDG_CONFIG_HOME, which is the temporary
    // folder here.
    store.SetPathType(ptRegistry);
    store.WriteString("Colors", "Face", "red");
    store.WriteInteger("Colors", "Count", 3);
    // A value with an empty name is listed as "Default".
    store.WriteString("Colors", "", "unnamed");
    TMemoryStream bytes;
    const std::uint8_t raw[] = {0x01, 0xAB, 0xFF};
    bytes.Write(raw, 3);
    // Rewound because Write left the position at the end, where nothing would be written.
    bytes.SetPosition(0);
    store.WriteBinaryStream("Colors", "Blob", bytes);

    // An empty path opens "\Software\Temp\" and the program's title.
    EXPECT_EQ(store.Path().rfind("\\Software\\Temp\\", 0), 0u);
    // The key path becomes folders under dsp-editor/registry/HKEY_CURRENT_USER in the
    // configuration folder.
    EXPECT_EQ(store.StorageFile().rfind(temp.Path() + "/dsp-editor/registry/HKEY_CURRENT_USER/"
                                                      "Software/Temp/",
                                        0),
              0u);
    EXPECT_TRUE(FileExists(store.StorageFile()));

    TStringList lines;
    // Section values list "Default" first and then the names in alphabetical order. In registry
    // mode binary data is written as hex pairs each followed by a space, unlike the ini form
    // above.
    store.ReadSectionValues("Colors", lines);
    std::vector<std::string> got;
    for (int i = 0; i < lines.Count(); ++i) got.push_back(lines.Strings(i));
    EXPECT_EQ(got, (std::vector<std::string>{"Default=unnamed", "Blob=01 AB FF ", "Count=3",
                                             "Face=red"}));
    TMemoryStream back;
    // ReadBinaryStream returns the number of bytes it read: all three.
    EXPECT_EQ(store.ReadBinaryStream("Colors", "Blob", back), 3);

    // A key path cannot leave the registry folder.
    EXPECT_EQ(RegistryKeyFile(hkeyLocalMachine, "..\\..\\etc\\passwd"),
              temp.Path() + "/dsp-editor/registry/HKEY_LOCAL_MACHINE/etc/passwd.ini");
}

// A control that publishes every setting a frame controller pushes and logs each one it is set.
class TFramedProbe : public TWinControl {
    // Each property pairs a field or getter with a logging setter, so the log shows which settings
    // were pushed and in what order. FrameControllerNotifications uses the field for both, so
    // setting it is not logged.
    DSP_PUBLISHED(TFramedProbe, TWinControl) {
        using P = Published<TFramedProbe>;
        using C = TFramedProbe;
        return {
            P::Property("ParentColor", &C::ParentColor, &C::LogParentColor),
            P::Property("Color", &C::Color, &C::LogColor),
            P::Property("FocusColor", &C::focus_, &C::LogFocus),
            P::Property("DisabledColor", &C::disabled_, &C::LogDisabled),
            P::Property("ReadOnlyColor", &C::readOnly_, &C::LogReadOnly),
            P::Property("ReadOnlyColorOnFocus", &C::readOnlyOnFocus_, &C::LogReadOnlyOnFocus),
            P::Property("FlatButtonColor", &C::flatButtonColor_, &C::LogFlatButtonColor),
            P::Property("FlatButtons", &C::flatButtons_, &C::LogFlatButtons),
            P::Property("FrameColor", &C::frameColor_, &C::LogFrameColor),
            P::Property("FrameHotColor", &C::frameHotColor_, &C::LogFrameHotColor),
            P::Property("FrameHotTrack", &C::frameHotTrack_, &C::LogFrameHotTrack),
            P::Property("FrameHotStyle", &C::frameHotStyle_, &C::LogFrameHotStyle),
            P::Property("FrameSides", &C::frameSides_, &C::LogFrameSides),
            P::Property("FrameStyle", &C::frameStyle_, &C::LogFrameStyle),
            P::Property("FrameVisible", &C::frameVisible_, &C::LogFrameVisible),
            P::Property("FramingPreference", &C::framing_, &C::LogFraming),
            P::Property("FrameControllerNotifications", &C::notifications_, &C::notifications_),
        };
    }

public:
    using TWinControl::TWinControl;
    // The setters append names here in call order.
    std::vector<std::string> log;
    // Starting values for the fields that back the published properties.
    TColor focus_ = clWindow, disabled_ = clBtnFace, readOnly_ = clInfoBk;
    bool readOnlyOnFocus_ = false, flatButtons_ = false, frameHotTrack_ = false;
    bool frameVisible_ = false;
    TColor flatButtonColor_ = clBtnFace, frameColor_ = clBtnShadow, frameHotColor_ = clBtnShadow;
    TFrameStyle frameHotStyle_ = fsFlatBold, frameStyle_ = fsFlat;
    TSides frameSides_ = kAllSides;
    TFramingPreference framing_ = fpXPThemes;
    TRzFrameControllerNotifications notifications_ = kAllFrameNotifications;

    // Each setter logs its name and then stores the value; only ParentColor and Color go through
    // the control's own setters.
    void LogParentColor(bool v) { log.push_back("ParentColor"), SetParentColor(v); }
    void LogColor(TColor v) { log.push_back("Color"), SetColor(v); }
    void LogFocus(TColor v) { log.push_back("FocusColor"), focus_ = v; }
    void LogDisabled(TColor v) { log.push_back("DisabledColor"), disabled_ = v; }
    void LogReadOnly(TColor v) { log.push_back("ReadOnlyColor"), readOnly_ = v; }
    void LogReadOnlyOnFocus(bool v) { log.push_back("ReadOnlyColorOnFocus"), readOnlyOnFocus_ = v; }
    void LogFlatButtonColor(TColor v) { log.push_back("FlatButtonColor"), flatButtonColor_ = v; }
    void LogFlatButtons(bool v) { log.push_back("FlatButtons"), flatButtons_ = v; }
    void LogFrameColor(TColor v) { log.push_back("FrameColor"), frameColor_ = v; }
    void LogFrameHotColor(TColor v) { log.push_back("FrameHotColor"), frameHotColor_ = v; }
    void LogFrameHotTrack(bool v) { log.push_back("FrameHotTrack"), frameHotTrack_ = v; }
    void LogFrameHotStyle(TFrameStyle v) { log.push_back("FrameHotStyle"), frameHotStyle_ = v; }
    void LogFrameSides(TSides v) { log.push_back("FrameSides"), frameSides_ = v; }
    void LogFrameStyle(TFrameStyle v) { log.push_back("FrameStyle"), frameStyle_ = v; }
    void LogFrameVisible(bool v) { log.push_back("FrameVisible"), frameVisible_ = v; }
    void LogFraming(TFramingPreference v) { log.push_back("FramingPreference"), framing_ = v; }
};

TEST(RzFrameController, PushesEverySettingByNameInItsOrder) {
    TRzFrameController controller(nullptr);
    controller.SetColor(clYellow);
    controller.SetFrameSides({sdTop, sdBottom});
    TFramedProbe probe(nullptr);
    // Adding a control pushes all sixteen settings at once, in the controller's order, which
    // differs from the order the probe declares them in (DisabledColor comes before FocusColor).
    controller.AddControl(&probe);
    const std::vector<std::string> all{
        "ParentColor",          "Color",         "DisabledColor",   "ReadOnlyColor",
        "ReadOnlyColorOnFocus", "FocusColor",    "FlatButtonColor", "FlatButtons",
        "FrameColor",           "FrameHotColor", "FrameHotTrack",   "FrameHotStyle",
        "FrameSides",           "FrameStyle",    "FrameVisible",    "FramingPreference"};
    EXPECT_EQ(probe.log, all);
    EXPECT_EQ(probe.Color(), clYellow);
    // Colour set while FocusColor equalled it: both moved.
    EXPECT_EQ(probe.focus_, clYellow);
    EXPECT_EQ(probe.frameSides_, (TSides{sdTop, sdBottom}));

    // One setting at a time, only under its flag; a parent-coloured controller pushes no colour.
    probe.log.clear();
    // With its fcpFrameStyle flag cleared, the probe no longer receives frame style changes, so
    // only FrameColor is logged.
    probe.notifications_.Exclude(fcpFrameStyle);
    controller.SetFrameStyle(fsFlatBold);
    controller.SetFrameColor(clRed);
    EXPECT_EQ(probe.log, (std::vector<std::string>{"FrameColor"}));
    probe.log.clear();
    // With ParentColor set, a full push starts with ParentColor and includes no Color.
    controller.SetParentColor(true);
    controller.UpdateControls();
    EXPECT_EQ(std::count(probe.log.begin(), probe.log.end(), "Color"), 0);
    EXPECT_EQ(probe.log.front(), "ParentColor");
    controller.RemoveControl(&probe);
}

TEST(RzFrameController, ChangesInsideAnUpdatePushOnceAndEndUpdateHasAFloor) {
    TRzFrameController controller(nullptr);
    TFramedProbe probe(nullptr);
    controller.AddControl(&probe);
    probe.log.clear();
    // Between BeginUpdate and EndUpdate, changes are held back.
    controller.BeginUpdate();
    controller.SetFrameColor(clRed);
    controller.SetFrameStyle(fsGroove);
    controller.SetFlatButtons(false);
    EXPECT_TRUE(probe.log.empty());
    // EndUpdate sends the full set of sixteen once, not one push per change.
    controller.EndUpdate();
    EXPECT_EQ(probe.log.size(), 16u);
    EXPECT_EQ(probe.frameColor_, clRed);
    // An unmatched EndUpdate pushes and stays at zero: the next change goes out at once.
    probe.log.clear();
    // An unmatched EndUpdate still pushes everything and leaves the count at zero, so the next
    // change is pushed on its own at once.
    controller.EndUpdate();
    EXPECT_EQ(probe.log.size(), 16u);
    probe.log.clear();
    controller.SetFrameHotColor(clBlue);
    EXPECT_EQ(probe.log, (std::vector<std::string>{"FrameHotColor"}));
    controller.RemoveControl(&probe);
}

TEST(RzFrameController, FramedPanelsReadTheSettingsThemselves) {
    TRzFrameController controller(nullptr);
    controller.SetFrameVisible(true);
    controller.SetFrameStyle(fsFlatBold);
    controller.SetFrameColor(clRed);
    TRzPanel panel(nullptr);
    // The panel reads the controller directly: BorderOuter takes FrameStyle, FlatColor takes
    // FrameColor, and the colour adjustment is zero. The panel also counts as one of the
    // controller's controls.
    panel.SetFrameController(&controller);
    EXPECT_EQ(panel.BorderOuter(), fsFlatBold);
    EXPECT_EQ(panel.FlatColor(), clRed);
    EXPECT_EQ(panel.FlatColorAdjustment(), 0);
    EXPECT_EQ(controller.ControlCount(), 1);
    // A controller that goes away leaves the panel without one.
    {
        TRzFrameController shortLived(nullptr);
        // Moving to another controller takes the panel off the first one's list.
        panel.SetFrameController(&shortLived);
        EXPECT_EQ(controller.ControlCount(), 0);
    }
    // The destroyed controller cleared the panel's link to it.
    EXPECT_EQ(panel.FrameController(), nullptr);
}

TEST(RzFrameController, LoadsAndSavesThroughTheSettingsStore) {
    test::TTempFolder temp;
    TRzFrameController controller(nullptr);
    // Loading with no store throws ENoRegIniFile with this exact message, and so does saving.
    try {
        controller.Load("Look");
        FAIL() << "no store";
    } catch (const ENoRegIniFile& e) {
        EXPECT_EQ(e.Message(),
                  "Cannot load Custom Framing settings--No TRzRegIniFile component specified");
    }
    EXPECT_THROW(controller.Save("Look"), ENoRegIniFile);

    TRzRegIniFile store(nullptr);
    store.SetPath(temp.File("look.ini"));
    controller.SetRegIniFile(&store);
    controller.SetColor(clAqua);
    controller.SetFrameSides({sdLeft});
    controller.SetFrameHotStyle(fsLowered);
    controller.Save("Look");

    TRzFrameController loaded(nullptr);
    loaded.SetRegIniFile(&store);
    // ParentColor is set before Load and is still set afterwards.
    loaded.SetParentColor(true);
    loaded.Load("Look");
    EXPECT_EQ(loaded.Color(), clAqua);
    EXPECT_EQ(loaded.FrameSides(), TSides{sdLeft});
    EXPECT_EQ(loaded.FrameHotStyle(), fsLowered);
    EXPECT_TRUE(loaded.ParentColor());

    // A section without keys gives the defaults.
    loaded.Load("Empty");
    EXPECT_EQ(loaded.Color(), clWindow);
    EXPECT_EQ(loaded.FrameSides(), kAllSides);
    EXPECT_EQ(loaded.FrameStyle(), fsFlat);
    EXPECT_TRUE(loaded.ParentColor());
}

// Writes the old "FrameFlat" property, as older copies of the settings hold it.
class TOldSettings : public TRzFrameController {
public:
    using TRzFrameController::TRzFrameController;

protected:
    // When reading, it defers to the base class so the controller's own handling of FrameFlat
    // runs. When writing, it defines only FrameFlat, with no reader and a writer that stores true,
    // in place of the base class's definitions.
    void DefineProperties(TFiler* filer) override {
        if (filer->IsReader()) {
            TRzFrameController::DefineProperties(filer);
            return;
        }
        filer->DefineProperty(
            "FrameFlat", nullptr, [](TWriter& w) { w.WriteBoolean(true); }, true);
    }
};

TEST(RzFrameController, ReadsTheOldFrameFlatPropertyAndNeverWritesIt) {
    TOldSettings old(nullptr);
    TMemoryStream stream;
    // The stream now holds FrameFlat set to true.
    WriteComponentStream(stream, old);
    stream.SetPosition(0);
    // Read by the controller's own reading of its properties.
    TOldSettings controller(nullptr);
    // The base class turns FrameFlat true into hot tracking on, FrameStyle fsStatus and
    // FrameHotStyle fsLowered.
    ReadComponentStream(stream, controller);
    EXPECT_TRUE(controller.FrameHotTrack());
    EXPECT_EQ(controller.FrameStyle(), fsStatus);
    EXPECT_EQ(controller.FrameHotStyle(), fsLowered);

    TRzFrameController plain(nullptr);
    // Assign copies the settings into a plain TRzFrameController; that class's write must not
    // contain FrameFlat.
    plain.Assign(&controller);
    TMemoryStream again;
    WriteComponentStream(again, plain);
    const std::string text(again.Bytes().begin(), again.Bytes().end());
    EXPECT_EQ(text.find("FrameFlat"), std::string::npos);
}

}  // namespace
}  // namespace dsp
