/*
 * Gathers every picture family into one list, renders each picture to the bytes of its file and
 * writes those files together with a resources.txt that maps resource names to files. The joined
 * list is built once, on the first call to AllPictures, and is checked for clashing file names at
 * that point. WriteArtwork then walks the list in family order. For each picture it takes the file
 * name from FileNameOf, the bytes from RenderFile and the resource type from ResourceTypeOf.
 */
#include "tools/artwork/Artwork.h"

#include <cctype>
#include <set>
#include <string_view>

#include "framework/core/Exceptions.h"
#include "framework/core/Resources.h"
#include "framework/graphics/JpegImage.h"
#include "framework/graphics/PngImage.h"
#include "framework/text/WholeFile.h"

namespace dsp::artwork {

namespace {

// Duplicates are judged by file name, not by resource name, because two names can map to the same
// file: "#101" and "ID101" both become "id101.bmp". The same name with a different kind gets a
// different extension and passes the check.
std::vector<TPictureDef> JoinFamilies() {
    std::vector<TPictureDef> all;
    for (auto family : {PlotToolbarPictures, DialogPictures, SplashPictures, FaderPictures,
                        PanelButtonPictures, MainWindowPictures, SessionPictures, OperationPictures,
                        ChannelDialogPictures, Rs232CodePictures, PlotOpcPictures}) {
        // Each family call returns a fresh vector that is dropped after the loop, so its entries
        // can be moved out.
        for (TPictureDef& picture : family()) all.push_back(std::move(picture));
    }
    std::set<std::string> names;
    for (const TPictureDef& picture : all) {
        std::string key = FileNameOf(picture);
        // insert reports second == false when the file name is already in the set.
        if (!names.insert(key).second) {
            throw Exception("The picture name " + picture.name + " is used twice");
        }
    }
    return all;
}

}  // namespace

// The function-local static is built on the first call only. If JoinFamilies throws, the static
// stays unbuilt and the next call tries again.
const std::vector<TPictureDef>& AllPictures() {
    static const std::vector<TPictureDef> all = JoinFamilies();
    return all;
}

// Example: "#101" as a Bitmap gives "id101.bmp", and "BTN_PAGE" as a Png gives "btn_page.png".
std::string FileNameOf(const TPictureDef& picture) {
    std::string file;
    for (char c : picture.name) {
        if (c == '#') {
            file += "id";
        } else {
            // The cast to unsigned char keeps tolower from receiving a negative value for bytes
            // above 127.
            file += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    switch (picture.kind) {
        case TFileKind::Png: return file + ".png";
        case TFileKind::Jpeg: return file + ".jpg";
        // Reached by TFileKind::Bitmap.
        default: return file + ".bmp";
    }
}

// Only bitmaps are RT_BITMAP; PNG and JPEG files are embedded as RT_RCDATA.
int ResourceTypeOf(TFileKind kind) { return kind == TFileKind::Bitmap ? RT_BITMAP : RT_RCDATA; }

// A picture with encode set supplies its own file bytes, and draw is never called for it.
// Otherwise the drawn bitmap is converted: PNG at the highest compression level, JPEG at the
// picture's own quality as a baseline file, and a bitmap as its own BMP bytes.
std::vector<std::uint8_t> RenderFile(const TPictureDef& picture) {
    if (picture.encode) return picture.encode();
    std::unique_ptr<TBitmap> drawn = picture.draw();
    switch (picture.kind) {
        case TFileKind::Png: {
            TPngImage png;
            png.Assign(drawn.get());
            png.SetCompressionLevel(9);
            return png.SaveToBytes();
        }
        case TFileKind::Jpeg: {
            TJPEGImage jpeg;
            jpeg.Assign(drawn.get());
            jpeg.SetCompressionQuality(picture.jpegQuality);
            jpeg.SetProgressiveEncoding(false);
            return jpeg.SaveToBytes();
        }
        default: return drawn->SaveToBytes();
    }
}

namespace {

void WriteOrThrow(const std::string& path, std::string_view bytes) {
    std::string error;
    if (!WriteWholeFile(path, bytes, &error))
        throw Exception("Cannot write " + path + ": " + error);
}

}  // namespace

// Files are written one by one as they are rendered. A failure part-way leaves the earlier files
// on disk and resources.txt unwritten, because the list is written last. The result counts
// pictures, not list lines: FADER_THUMB writes "FADER_THUMB BITMAP fader_thumb.bmp" and then
// "FADER_THUMB RCDATA fader_thumb.bmp".
int WriteArtwork(const std::string& folder) {
    std::string list;
    for (const TPictureDef& picture : AllPictures()) {
        const std::string file = FileNameOf(picture);
        const std::vector<std::uint8_t> bytes = RenderFile(picture);
        WriteOrThrow(folder + "/" + file,
                     std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        const bool bitmap = ResourceTypeOf(picture.kind) == RT_BITMAP;
        list += picture.name + (bitmap ? " BITMAP " : " RCDATA ") + file + "\n";
        // alsoData has an effect only on bitmaps, since PNG and JPEG are already RCDATA.
        if (bitmap && picture.alsoData) list += picture.name + " RCDATA " + file + "\n";
    }
    WriteOrThrow(folder + "/resources.txt", list);
    return static_cast<int>(AllPictures().size());
}

}  // namespace dsp::artwork
