// TAdvGDIPPicture, the shared decoding step of the widget pack's pictures and the picture header
// readers.

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

#include "framework/core/Resources.h"
#include "framework/graphics/Bitmap.h"
#include "framework/graphics/Graphic.h"
#include "framework/graphics/Picture.h"
#include "framework/text/FileNames.h"
#include "framework/text/Filer.h"
#include "framework/text/StrUtils.h"
#include "framework/text/Streams.h"
#include "widgets/styled/AdvGDIP.h"
#include "widgets/styled/PictureData.h"

namespace dsp {

namespace {

// Upper bound in bytes on picture data copied for decoding, 64 MiB to begin with (64 shifted left
// by 20). It is atomic, so the setter and the decoders may run on different threads without a data
// race on the value.
std::atomic<std::size_t> memoryLimit{std::size_t{64} << 20};

// Copies the stored bytes into a stream for the decoder. Data over the limit is refused before any
// copy is made, and a failed allocation during the copy becomes the same Exception, so callers
// that catch Exception handle both cases alike.
IStream CopyForDecoding(const TMemoryStream& data) {
    const std::vector<std::uint8_t>& bytes = data.Bytes();
    if (bytes.size() > memoryLimit.load()) throw Exception("Could not allocate memory for image");
    try {
        return IStream{bytes};
    } catch (const std::bad_alloc&) {
        throw Exception("Could not allocate memory for image");
    }
}

// True when the decoder reports bitmap format; only bitmaps take the colour-key and TBitmap paths
// in the drawing methods.
bool IsBmp(TGPImage& image) { return image.GetFormat() == ifBMP; }

}  // namespace

// Takes effect for the next decode; data already held is not checked again.
void SetPictureMemoryLimit(std::size_t bytes) { memoryLimit = bytes; }
std::size_t PictureMemoryLimit() { return memoryLimit.load(); }

// Empty data yields null rather than a throw, which is why the drawing methods test the result
// before use; data over the limit or that cannot be copied throws Exception.
std::unique_ptr<TGPImage> DecodePictureData(const TMemoryStream& data) {
    if (data.Bytes().empty()) return nullptr;
    IStream stream = CopyForDecoding(data);
    return std::make_unique<TGPImage>(&stream, false);
}

// Same rules as DecodePictureData, but gives a bitmap whose pixels can be read; the GDIPDraw
// overloads use it to sample the colour key.
std::unique_ptr<TGPBitmap> DecodePictureBitmap(const TMemoryStream& data) {
    if (data.Bytes().empty()) return nullptr;
    IStream stream = CopyForDecoding(data);
    return std::make_unique<TGPBitmap>(&stream, false);
}

// ---- TAdvGDIPPicture

TAdvGDIPPicture::TAdvGDIPPicture() : FDatastream(std::make_unique<TMemoryStream>()) {
    // A new picture starts opaque, so GDIPDraw uses no colour key until transparency is switched
    // on.
    SetTransparent(false);
}

TAdvGDIPPicture::~TAdvGDIPPicture() = default;

// Gives a fresh instance of the same kind, which starts empty.
std::unique_ptr<TGraphic> TAdvGDIPPicture::CreateNew() const {
    return std::make_unique<TAdvGDIPPicture>();
}

void TAdvGDIPPicture::Changed() { TGraphic::Changed(); }

// Raised after each successful LoadFromFile and when Assign is given null.
void TAdvGDIPPicture::DoClear() {
    if (OnClear) OnClear(this);
}

// Goes through a temporary stream so that LoadFromStream's rules apply: empty input leaves the
// current picture untouched instead of clearing it.
void TAdvGDIPPicture::LoadFromBytes(const std::vector<std::uint8_t>& data) {
    TMemoryStream s;
    if (!data.empty()) s.WriteBuffer(data.data(), static_cast<std::int64_t>(data.size()));
    LoadFromStream(&s);
}

// The encoded bytes exactly as loaded, not a re-encoding.
std::vector<std::uint8_t> TAdvGDIPPicture::SaveToBytes() const { return FDatastream->Bytes(); }

// The last argument is true only while the picture holds data, so an empty picture stores no Data
// property.
void TAdvGDIPPicture::DefineProperties(TFiler* filer) {
    TGraphic::DefineProperties(filer);
    filer->DefineBinaryProperty(
        "Data", [this](TStream& stream) { ReadData(&stream); },
        [this](TStream& stream) { WriteData(&stream); }, !FIsEmpty);
}

// Same as LoadFromStream except that Changed is not called; a null or empty stream leaves the
// picture as it was.
void TAdvGDIPPicture::ReadData(TStream* stream) {
    if (stream == nullptr || stream->Size() == 0) return;
    stream->SetPosition(0);
    FDatastream->LoadFromStream(*stream);
    FIsEmpty = false;
    GetImageSizes();
}

void TAdvGDIPPicture::WriteData(TStream* stream) {
    if (stream != nullptr) FDatastream->SaveToStream(*stream);
}

void TAdvGDIPPicture::SaveToStream(TStream* stream) { WriteData(stream); }

// The whole stream is copied from its start, whatever its position. A null or empty stream is
// ignored and the previous picture stays. Sizes are read before Changed so listeners see the new
// width and height.
void TAdvGDIPPicture::LoadFromStream(TStream* stream) {
    if (stream == nullptr || stream->Size() == 0) return;
    stream->SetPosition(0);
    FDatastream->LoadFromStream(*stream);
    FIsEmpty = false;
    GetImageSizes();
    Changed();
}

// kPictureFileLimit goes to the stream's loader. Any failure is swallowed and only marks the
// picture empty, so callers get no exception. Sizes come from the file header chosen by the
// extension, not from a full decode.
void TAdvGDIPPicture::LoadFromFile(const std::string& fileName) {
    try {
        FDatastream->LoadFromFile(fileName, kPictureFileLimit);
        FIsEmpty = false;
        DoClear();
        GetImageSizesFromFileName(fileName);
        Changed();
    } catch (...) {
        FIsEmpty = true;
    }
}

void TAdvGDIPPicture::LoadFromResourceName(const std::string& resName) {
    // A picture file among the program's data resources; without one of that name nothing is
    // loaded (a bitmap resource of the name does not count).
    const TResourceEntry* entry = FindResource(HInstance, resName, RT_RCDATA);
    // A missing or zero-length resource leaves the picture unchanged.
    if (entry == nullptr || entry->size == 0) return;
    TMemoryStream bytes;
    bytes.WriteBuffer(entry->data, static_cast<std::int64_t>(entry->size));
    LoadFromStream(&bytes);
}

void TAdvGDIPPicture::LoadFromURL(const std::string& url) {
    const std::string upper = UpperCase(url);
    if (upper.rfind("RES://", 0) == 0) {
        if (url.size() > 6) LoadFromResourceName(url.substr(6));
    } else if (upper.rfind("FILE://", 0) == 0) {
        if (url.size() > 7) LoadFromFile(url.substr(7));
    }
}

// A TPicture is unwrapped to the graphic it holds. From another TAdvGDIPPicture the encoded bytes
// are copied; assigning a picture to itself keeps the data and only rechecks emptiness. Any other
// non-empty graphic is copied through SaveToBytes. An empty graphic, or a source that is no
// graphic, leaves the old bytes in place while FIsEmpty stays true.
void TAdvGDIPPicture::Assign(TPersistent* source) {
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
        // Listeners read the new size when they hear of the change.
        GetImageSizes();
        Changed();
    };
    TGraphic* graphic = dynamic_cast<TGraphic*>(source);
    if (auto* picture = dynamic_cast<TPicture*>(source)) graphic = picture->Graphic();
    if (auto* same = dynamic_cast<TAdvGDIPPicture*>(graphic)) {
        if (same != this) take(same->FDatastream->Bytes());
        FIsEmpty = FDatastream->Size() == 0;
    } else if (graphic != nullptr && !graphic->Empty()) {
        take(graphic->SaveToBytes());
    }
    GetImageSizes();
}

// Decodes the whole picture to learn its size. Returns false and keeps the old FWidth and FHeight
// when the picture is empty, over the memory limit or cannot be decoded.
bool TAdvGDIPPicture::GetImageSizes() {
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

// Only the header is parsed, with the reader picked by the upper-cased extension such as ".PNG".
// An unreadable header gives zero sizes. Each size keeps its low 16 bits, so 0x10020 becomes 0x20
// (32). The position is reset to 0 so later full reads start at the beginning.
void TAdvGDIPPicture::GetImageSizesFromFileName(const std::string& fileName) {
    if (FIsEmpty || FDatastream->Size() == 0) return;
    const std::string ext = UpperCase(ExtractFileExt(fileName));
    TPictureHeaderSize size;
    try {
        // The header of the bytes just loaded: the file is not opened a second time.
        FDatastream->SetPosition(0);
        size = ReadPictureHeaderSize(ext, *FDatastream);
    } catch (const Exception&) {
        size = {};
    }
    FDatastream->SetPosition(0);
    FWidth = size.width & 0xFFFF;
    FHeight = size.height & 0xFFFF;
}

// A bitmap is loaded into a TBitmap with automatic transparency and drawn at its natural size at
// the rectangle's top-left; any other format is scaled into r. Decoding failures draw nothing.
void TAdvGDIPPicture::Draw(TCanvas* canvas, const TRect& r) {
    if (FIsEmpty || canvas == nullptr) return;
    try {
        std::unique_ptr<TGPImage> image = DecodePictureData(*FDatastream);
        if (!image) return;
        TGPGraphics graphics(canvas);
        if (IsBmp(*image)) {
            TBitmap bitmap;
            bitmap.LoadFromBytes(FDatastream->Bytes());
            bitmap.SetTransparentMode(tmAuto);
            bitmap.SetTransparent(true);
            canvas->Draw(r.Left, r.Top, &bitmap);
        } else {
            FWidth = static_cast<int>(image->GetWidth());
            FHeight = static_cast<int>(image->GetHeight());
            graphics.DrawImageRect(image.get(), r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
        }
    } catch (const Exception&) {
        // A picture that cannot be decoded, or no memory to decode it: nothing is drawn.
    }
}

// Also records alpha, palette, pixel depth and format of the decoded image in fields. A
// transparent bitmap is drawn unscaled at the top-left with a colour key: the fixed colour in
// tmFixed, otherwise the pixel at x 0, y height−1 (the bottom-left corner). Other images are
// stretched into rect.
void TAdvGDIPPicture::GDIPDraw(TGPGraphics* graphics, const TRect& rect) {
    if (FIsEmpty || graphics == nullptr) return;
    try {
        std::unique_ptr<TGPImage> image = DecodePictureData(*FDatastream);
        if (!image) return;
        FHasAlpha = image->HasAlphaChannel();
        FHasPalette = image->HasPalette();
        FPixelDepth = image->GetPixelDepth();
        FPixelFormat = image->GetPixelFormat();
        FWidth = static_cast<int>(image->GetWidth());
        FHeight = static_cast<int>(image->GetHeight());
        if (IsBmp(*image) && Transparent()) {
            TGPImageAttributes attributes;
            ARGB key = 0;
            if (FBitmapTransparentMode == tmFixed) {
                key = ColorToArgbWithAlpha(255, FBitmapTransparentColor);
            } else {
                std::unique_ptr<TGPBitmap> pixels = DecodePictureBitmap(*FDatastream);
                pixels->GetPixel(0, FHeight - 1, key);
            }
            attributes.SetColorKey(key, key);
            graphics->DrawImage(image.get(),
                                TGPRectF{static_cast<REAL>(rect.Left), static_cast<REAL>(rect.Top),
                                         static_cast<REAL>(FWidth), static_cast<REAL>(FHeight)},
                                0, 0, static_cast<REAL>(FWidth), static_cast<REAL>(FHeight),
                                UnitPixel, &attributes);
        } else {
            graphics->DrawImageRect(image.get(), rect.Left, rect.Top, rect.Right - rect.Left,
                                    rect.Bottom - rect.Top);
        }
    } catch (const Exception&) {}
}

// Like the integer overload, except that a transparent bitmap is stretched into rect. FDrawing
// makes a nested call during a draw return at once.
void TAdvGDIPPicture::GDIPDraw(TGPGraphics* graphics, const TGPRectF& rect) {
    if (FDrawing || FIsEmpty || graphics == nullptr) return;
    FDrawing = true;
    try {
        std::unique_ptr<TGPImage> image = DecodePictureData(*FDatastream);
        if (image) {
            FHasAlpha = image->HasAlphaChannel();
            FHasPalette = image->HasPalette();
            FPixelDepth = image->GetPixelDepth();
            FPixelFormat = image->GetPixelFormat();
            FWidth = static_cast<int>(image->GetWidth());
            FHeight = static_cast<int>(image->GetHeight());
            if (IsBmp(*image) && Transparent()) {
                TGPImageAttributes attributes;
                ARGB key = 0;
                if (FBitmapTransparentMode == tmFixed) {
                    key = ColorToArgbWithAlpha(255, FBitmapTransparentColor);
                } else {
                    std::unique_ptr<TGPBitmap> pixels = DecodePictureBitmap(*FDatastream);
                    pixels->GetPixel(0, FHeight - 1, key);
                }
                attributes.SetColorKey(key, key);
                graphics->DrawImage(image.get(), rect, 0, 0, static_cast<REAL>(FWidth),
                                    static_cast<REAL>(FHeight), UnitPixel, &attributes);
            } else {
                graphics->DrawImageRect(image.get(), rect);
            }
        }
    } catch (const Exception&) {}
    // Cleared after the draw, including after a caught Exception.
    FDrawing = false;
}

// Tiles the decoded image over r with a texture brush; undecodable data fills nothing.
void TAdvGDIPPicture::FillRect(TGPGraphics* graphics, const TGPRectF& r) {
    if (FIsEmpty || graphics == nullptr) return;
    try {
        std::unique_ptr<TGPImage> image = DecodePictureData(*FDatastream);
        if (!image) return;
        TGPTextureBrush brush(image.get(), WrapModeTile);
        graphics->FillRectangle(&brush, r);
    } catch (const Exception&) {}
}

// Same tiling as FillRect, but over the given path.
void TAdvGDIPPicture::FillPath(TGPGraphics* graphics, TGPGraphicsPath* path) {
    if (FIsEmpty || graphics == nullptr) return;
    try {
        std::unique_ptr<TGPImage> image = DecodePictureData(*FDatastream);
        if (!image) return;
        TGPTextureBrush brush(image.get(), WrapModeTile);
        graphics->FillPath(&brush, path);
    } catch (const Exception&) {}
}

}  // namespace dsp
