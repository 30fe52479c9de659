/*
 * Holds a picture as its raw encoded bytes in one memory stream and decodes them again whenever a
 * size or a drawing is needed. Each load path (bytes, stream, file, resource, URL, assignment)
 * fills that stream and sets the empty flag; most paths also refresh the cached width and height
 * and signal a change. Filer streaming stores the same bytes under a binary "Data" property, which
 * is written only while the picture is not empty. Drawing checks the decoded format: bitmap data
 * goes through a TBitmap with automatic transparency, and other formats are drawn by the graphics
 * object stretched to the rectangle.
 */
#include "widgets/styled/GDIPicture.h"

#include "framework/core/Resources.h"
#include "framework/graphics/Bitmap.h"
#include "framework/graphics/Graphic.h"
#include "framework/graphics/Picture.h"
#include "framework/text/Filer.h"
#include "framework/text/StrUtils.h"
#include "framework/text/Streams.h"
#include "widgets/styled/PictureData.h"

namespace dsp {

// The data stream exists from construction on, so every member dereferences FDatastream without a
// null check.
TGDIPPicture::TGDIPPicture() : FDatastream(std::make_unique<TMemoryStream>()) {}

TGDIPPicture::~TGDIPPicture() = default;

std::unique_ptr<TGraphic> TGDIPPicture::CreateNew() const {
    return std::make_unique<TGDIPPicture>();
}

// Runs the OnClear handler, when one is set, with this picture; it is called after a file load and
// after assigning null.
void TGDIPPicture::DoClear() {
    if (OnClear) OnClear(this);
}

// Copies the bytes into a temporary stream and hands it to LoadFromStream, so the image sizes and
// the change notice follow as for any stream load.
void TGDIPPicture::LoadFromBytes(const std::vector<std::uint8_t>& data) {
    TMemoryStream s;
    if (!data.empty()) s.WriteBuffer(data.data(), static_cast<std::int64_t>(data.size()));
    LoadFromStream(&s);
}

// Returns the stored encoded bytes as they were loaded, not a re-encoding.
std::vector<std::uint8_t> TGDIPPicture::SaveToBytes() const { return FDatastream->Bytes(); }

void TGDIPPicture::DefineProperties(TFiler* filer) {
    TGraphic::DefineProperties(filer);
    // The last argument makes the filer write Data only while the picture holds something; reading
    // and writing both go through ReadData and WriteData.
    filer->DefineBinaryProperty(
        "Data", [this](TStream& stream) { ReadData(&stream); },
        [this](TStream& stream) { WriteData(&stream); }, !FIsEmpty);
}

// Unlike LoadFromStream, this filer read only rewinds the source and replaces the stored bytes; it
// neither recomputes the sizes nor signals a change.
void TGDIPPicture::ReadData(TStream* stream) {
    if (stream == nullptr) return;
    stream->SetPosition(0);
    FDatastream->LoadFromStream(*stream);
    FIsEmpty = false;
}

void TGDIPPicture::WriteData(TStream* stream) {
    if (stream != nullptr) FDatastream->SaveToStream(*stream);
}

void TGDIPPicture::SaveToStream(TStream* stream) { WriteData(stream); }

// Rewinds the source so the whole stream is taken whatever its position, then reads the sizes from
// the decoded image and notifies listeners.
void TGDIPPicture::LoadFromStream(TStream* stream) {
    if (stream == nullptr) return;
    stream->SetPosition(0);
    FDatastream->LoadFromStream(*stream);
    FIsEmpty = false;
    GetImageSizes();
    Changed();
}

// The file is read with kPictureFileLimit as its limit; any exception is swallowed, marks the
// picture empty and signals no change.
void TGDIPPicture::LoadFromFile(const std::string& fileName) {
    try {
        FDatastream->LoadFromFile(fileName, kPictureFileLimit);
        FIsEmpty = false;
        DoClear();
        GetImageSizes();
        Changed();
    } catch (...) {
        FIsEmpty = true;
    }
}

void TGDIPPicture::LoadFromResourceName(const std::string& resName) {
    // A picture file among the program's data resources; without one of that name nothing is
    // loaded (a bitmap resource of the name does not count).
    const TResourceEntry* entry = FindResource(HInstance, resName, RT_RCDATA);
    if (entry == nullptr || entry->size == 0) return;
    TMemoryStream bytes;
    bytes.WriteBuffer(entry->data, static_cast<std::int64_t>(entry->size));
    LoadFromStream(&bytes);
}

void TGDIPPicture::LoadFromURL(const std::string& url) {
    const std::string upper = UpperCase(url);
    if (upper.rfind("RES://", 0) == 0) {
        if (url.size() > 6) LoadFromResourceName(url.substr(6));
    } else if (upper.rfind("FILE://", 0) == 0) {
        if (url.size() > 7) LoadFromFile(url.substr(7));
    }
}

// Starts out empty, then takes bytes from another picture of this class (directly or inside a
// TPicture) or from a non-empty bitmap saved to bytes; any other source leaves the stream
// unchanged but marked empty.
void TGDIPPicture::Assign(TPersistent* source) {
    FIsEmpty = true;
    if (source == nullptr) {
        FDatastream->Clear();
        Changed();
        DoClear();
        return;
    }
    auto take = [&](const std::vector<std::uint8_t>& bytes) {
        FDatastream->Clear();
        if (!bytes.empty())
            FDatastream->WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        FDatastream->SetPosition(0);
        FIsEmpty = bytes.empty();
        Changed();
    };
    TGraphic* graphic = dynamic_cast<TGraphic*>(source);
    // A TPicture is looked through to the graphic it holds.
    if (auto* picture = dynamic_cast<TPicture*>(source)) graphic = picture->Graphic();
    if (auto* same = dynamic_cast<TGDIPPicture*>(graphic)) {
        // Assigning to itself copies nothing; the empty flag is then recomputed from the stream's
        // own size, which undoes the reset above.
        if (same != this) take(same->FDatastream->Bytes());
        FIsEmpty = FDatastream->Size() == 0;
    } else if (auto* bitmap = dynamic_cast<TBitmap*>(graphic);
               bitmap != nullptr && !bitmap->Empty()) {
        take(bitmap->SaveToBytes());
    }
    GetImageSizes();
}

// Decodes the stored bytes only to read the dimensions into FWidth and FHeight; when the picture
// is empty or decoding throws, it returns false and leaves both unchanged.
bool TGDIPPicture::GetImageSizes() {
    if (FIsEmpty || FDatastream->Size() == 0) return false;
    try {
        std::unique_ptr<TGPImage> image = DecodePictureData(*FDatastream);
        FWidth = static_cast<int>(image->GetWidth());
        FHeight = static_cast<int>(image->GetHeight());
        return true;
    } catch (const Exception&) {
        return false;
    }
}

void TGDIPPicture::Draw(TCanvas* canvas, const TRect& r) {
    if (FIsEmpty || canvas == nullptr) return;
    try {
        // The bytes are decoded again on every draw.
        std::unique_ptr<TGPImage> image = DecodePictureData(*FDatastream);
        if (!image) return;
        TGPGraphics graphics(canvas);
        // Bitmap data is redrawn through a TBitmap so automatic transparency applies when it is
        // stretched to r; other formats refresh the cached size first.
        if (image->GetFormat() == ifBMP) {
            TBitmap bitmap;
            bitmap.LoadFromBytes(FDatastream->Bytes());
            bitmap.SetTransparentMode(tmAuto);
            bitmap.SetTransparent(true);
            canvas->StretchDraw(r, &bitmap);
        } else {
            FWidth = static_cast<int>(image->GetWidth());
            FHeight = static_cast<int>(image->GetHeight());
            graphics.DrawImageRect(image.get(), r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
        }
    } catch (const Exception&) {
        // A picture that cannot be decoded, or no memory to decode it: nothing is drawn.
    }
}

// Draws at natural size at (x, y); a decoding failure draws nothing.
void TGDIPPicture::DrawImage(TGPGraphics* graphics, int x, int y) {
    if (FIsEmpty || graphics == nullptr) return;
    try {
        if (std::unique_ptr<TGPImage> image = DecodePictureData(*FDatastream))
            graphics->DrawImage(image.get(), x, y);
    } catch (const Exception&) {}
}

// Same as DrawImage, but stretched to the w by h box.
void TGDIPPicture::DrawImageRect(TGPGraphics* graphics, int x, int y, int w, int h) {
    if (FIsEmpty || graphics == nullptr) return;
    try {
        if (std::unique_ptr<TGPImage> image = DecodePictureData(*FDatastream))
            graphics->DrawImageRect(image.get(), x, y, w, h);
    } catch (const Exception&) {}
}

}  // namespace dsp
