// Renders the message after a read-back or an upload that repaired fields, in the information
// dialog, to PNGs for people to look at (not a test):
//   repair_render_samples <folder>   writes, in English (_en) and Simplified Chinese (_zh):
//   repaired_readback (a code and a routing mask with stray bits out of range in the current
//   settings), repaired_readback_links (Out4's link mask also naming Out1, which leads itself:
//   written back as shown), repaired_upload (preset 3 all 0xFF, preset 5 with three fields
//   out of range), repaired_preset_file (a preset file whose Out1 took Out4 while Out4 still
//   leads Out5 and Out6) and repaired_download (a unit file whose preset 1 has every link mask 0
//   and preset 4 Out3 in no group).

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/FInformation.h"
#include "framework/graphics/Bitmap.h"
#include "framework/graphics/PngImage.h"
#include "framework/runtime/Application.h"
#include "mainwindow/FieldTexts.h"
#include "mainwindow/LanguageTexts.h"
#include "model/ImageRanges.h"
#include "tests/link/forms/FakeSessionWindow.h"

namespace dsp {
namespace {

void Save(TCustomForm& form, const std::string& file) {
    std::unique_ptr<TBitmap> image = form.RenderToImage();
    TPngImage png;
    png.Assign(image.get());
    png.SaveToFile(file);
    std::cout << file << "\n";
}

std::vector<TFieldFault> UploadRepairs() {
    UnitImage never{};
    std::fill(never.Bytes().begin(), never.Bytes().end(), 0xFF);
    std::vector<TFieldFault> repaired = RepairImage(never, TImageExtent::Stored);
    for (TFieldFault& fault : repaired) fault.Preset = 3;
    UnitImage preset5 = DefaultUnitImage();
    preset5.Gain(0) = 6000;
    preset5.Band(5, 2).Q = 128;
    preset5.Outputs[0].RoutingMask = 15;
    for (TFieldFault fault : RepairImage(preset5, TImageExtent::Stored)) {
        fault.Preset = 5;
        repaired.push_back(fault);
    }
    return repaired;
}

void RenderAll(const std::string& folder, const std::string& language, const std::string& suffix) {
    test::TFakeSessionWindow window;
    window.language = language;
    const TTextOf text = [&window](const std::string& key) { return window.GetText(key); };

    UnitImage current = DefaultUnitImage();
    current.Band(0, 0).Gain = 65535;
    current.Outputs[0].RoutingMask = 15;
    const std::vector<TFieldFault> readBack = RepairImage(current, TImageExtent::Stored);

    TfmInformation information(nullptr);
    information.AfterConstruction();
    information.SetMessage(RepairedMessage(readBack, TRepairSource::ReadBack, text));
    information.Show();
    Save(information, folder + "/repaired_readback_" + suffix + ".png");
    UnitImage links = DefaultUnitImage();
    links.LinkMask(6) = 0x39;
    links.LinkMask(7) = 0;
    links.LinkMask(8) = 0;
    information.SetMessage(
        RepairedMessage(RepairImage(links, TImageExtent::Stored), TRepairSource::ReadBack, text));
    Save(information, folder + "/repaired_readback_links_" + suffix + ".png");
    information.SetMessage(RepairedMessage(UploadRepairs(), TRepairSource::Upload, text));
    Save(information, folder + "/repaired_upload_" + suffix + ".png");

    UnitImage moved = DefaultUnitImage();
    moved.LinkMask(3) = 0x0F;
    moved.LinkMask(6) = 0x38;
    for (int ch : {4, 5, 7, 8}) moved.LinkMask(ch) = 0;
    information.SetMessage(
        RepairedMessage(RepairLinkGroups(moved), TRepairSource::PresetFile, text));
    Save(information, folder + "/repaired_preset_file_" + suffix + ".png");
    std::vector<TFieldFault> download;
    UnitImage erased = DefaultUnitImage();
    for (int ch = 0; ch < ChannelCount; ++ch) erased.LinkMask(ch) = 0;
    UnitImage unlinked = DefaultUnitImage();
    unlinked.LinkMask(5) = 0;
    for (const auto& [preset, image] : {std::pair{1, erased}, std::pair{4, unlinked}}) {
        UnitImage repaired = image;
        for (TFieldFault fault : RepairLinkGroups(repaired)) {
            fault.Preset = preset;
            download.push_back(fault);
        }
    }
    information.SetMessage(RepairedMessage(download, TRepairSource::Download, text));
    Save(information, folder + "/repaired_download_" + suffix + ".png");
}

}  // namespace
}  // namespace dsp

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: repair_render_samples <folder>\n";
        return 64;
    }
    dsp::TApplication application;
    application.Initialize();
    dsp::RenderAll(argv[1], dsp::kLanguageEnglish, "en");
    dsp::RenderAll(argv[1], dsp::kLanguageChineseGB, "zh");
    return 0;
}
