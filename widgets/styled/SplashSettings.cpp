// The splash screen's settings objects and collections.

#include "widgets/styled/AdvSmoothSplashScreen.h"

namespace dsp {

namespace {

// Invalidates the splash's window while it shows.
void InvalidateSplash(TAdvSmoothSplashScreen* splash) {
    // Returns without invalidating when there is no splash, when it is not showing or when it has
    // no window yet, so settings changed before the splash shows cause no repaint.
    if (splash == nullptr || !splash->Showing() || splash->SplashWindow() == nullptr) return;
    splash->SplashWindow()->Invalidate();
}

// Builds a font named Tahoma, the starting font of heading texts and of the list's HTML text; the
// caller takes ownership through the returned pointer.
std::unique_ptr<TFont> TahomaFont() {
    auto font = std::make_unique<TFont>();
    font->SetName("Tahoma");
    return font;
}

// Finds the splash through the collection's GetOwner; gives null for a null collection or for an
// owner that is not a splash screen.
TAdvSmoothSplashScreen* SplashOf(TCollection* collection) {
    if (collection == nullptr) return nullptr;
    return dynamic_cast<TAdvSmoothSplashScreen*>(collection->GetOwner());
}

}  // namespace

// ---- heading texts

TSplashHeadingText::TSplashHeadingText(int startPosX)
    : FPosX(startPosX),
      startPosX_(startPosX),
      FPicture(std::make_unique<TAdvGDIPPicture>()),
      FFont(TahomaFont()) {}

TSplashHeadingText::~TSplashHeadingText() = default;

// Fires OnChange only when the text really changes, so setting the same text twice notifies once;
// for the two headings of TBasicProgramInfo this reaches HeadingChanged.
void TSplashHeadingText::SetText(const std::string& v) {
    if (FText == v) return;
    FText = v;
    if (OnChange) OnChange(this);
}

// Picture and font are copied into the objects this heading already owns rather than shared. Any
// other kind of source goes to the base Assign. Unlike SetText, no OnChange is raised here.
void TSplashHeadingText::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TSplashHeadingText*>(source);
    if (other == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    FAngle = other->FAngle;
    FStartOpacity = other->FStartOpacity;
    FEndOpacity = other->FEndOpacity;
    FPosY = other->FPosY;
    FPosX = other->FPosX;
    FText = other->FText;
    FPicture->Assign(other->FPicture.get());
    FGradientType = other->FGradientType;
    FEndColor = other->FEndColor;
    FStartColor = other->FStartColor;
    FFont->Assign(other->FFont.get());
    FHatchStyle = other->FHatchStyle;
    FLocation = other->FLocation;
}

// The name and version start at 14 points, the name bold; the version is built with PosX 80 and
// then moved to PosY 100.
TBasicProgramInfo::TBasicProgramInfo()
    : FCopyRightFont(std::make_unique<TFont>()),
      FProgramName(std::make_unique<TSplashHeadingText>()),
      FProgramVersion(std::make_unique<TSplashHeadingText>(80)) {
    FProgramName->Font()->SetSize(14);
    FProgramName->Font()->SetStyle({fsBold});
    FProgramVersion->Font()->SetSize(14);
    FProgramVersion->SetPosY(100);
    // Both headings report changes through HeadingChanged; the lambdas capture this, and the
    // headings are owned members that are destroyed with it.
    FProgramName->OnChange = [this](TObject* sender) { HeadingChanged(sender); };
    FProgramVersion->OnChange = [this](TObject* sender) { HeadingChanged(sender); };
}

TBasicProgramInfo::~TBasicProgramInfo() = default;

void TBasicProgramInfo::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TBasicProgramInfo*>(source);
    if (other == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    FAutoLoad = other->FAutoLoad;
    FCopyRightFont->Assign(other->FCopyRightFont.get());
    FCopyRightLocation = other->FCopyRightLocation;
    FCopyRightPosX = other->FCopyRightPosX;
    FCopyRightPosY = other->FCopyRightPosY;
    FCopyRight = other->FCopyRight;
    FProgramName->Assign(other->FProgramName.get());
    FProgramVersion->Assign(other->FProgramVersion.get());
}

// ---- list lines and items

TSplashListItem::TSplashListItem(TCollection* collection) : TCollectionItem(collection) {}

// Tells the owning list which index is going away before the item is destroyed; this happens only
// when the collection is a TSplashListItems with an OnDeleteItem handler.
TSplashListItem::~TSplashListItem() {
    if (auto* items = dynamic_cast<TSplashListItems*>(Collection());
        items != nullptr && items->OnDeleteItem) {
        items->OnDeleteItem(items, Index());
    }
}

void TSplashListItem::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TSplashListItem*>(source);
    if (other == nullptr) {
        TCollectionItem::Assign(source);
        return;
    }
    FHTMLText = other->FHTMLText;
    FTag = other->FTag;
}

// A list line does not invalidate the splash itself; it forwards to the collection's OnChange, if
// one is set.
void TSplashListItem::Refresh() {
    if (auto* items = dynamic_cast<TSplashListItems*>(Collection());
        items != nullptr && items->OnChange) {
        items->OnChange(items);
    }
}

// The count never drops below zero, and refresh happens once it reaches zero: 2 becomes 1 with no
// refresh, 1 becomes 0 and refreshes, and an unmatched call at 0 stays 0 and still refreshes.
void TSplashListItem::EndUpdate() {
    if (FUpdateCount > 0) --FUpdateCount;
    if (FUpdateCount == 0) Refresh();
}

TSplashItem::TSplashItem(TCollection* collection)
    : TCollectionItem(collection),
      FIPicture(std::make_unique<TAdvGDIPPicture>()),
      FFont(std::make_unique<TFont>()) {}

TSplashItem::~TSplashItem() {
    if (auto* items = dynamic_cast<TSplashItems*>(Collection());
        items != nullptr && items->OnDeleteItem) {
        items->OnDeleteItem(items, Index());
    }
}

void TSplashItem::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TSplashItem*>(source);
    if (other == nullptr) {
        TCollectionItem::Assign(source);
        return;
    }
    FText = other->FText;
    FTag = other->FTag;
    FImageIndex = other->FImageIndex;
    FIPicture->Assign(other->FIPicture.get());
    FFont->Assign(other->FFont.get());
    FPosX = other->FPosX;
    FPosY = other->FPosY;
}

// Items invalidate the owning splash directly, but never at design time.
void TSplashItem::Refresh() {
    TAdvSmoothSplashScreen* splash = SplashOf(Collection());
    if (splash == nullptr || splash->ComponentState().Contains(csDesigning)) return;
    InvalidateSplash(splash);
}

// Same counting as list lines: refreshes whenever the count ends at zero, including on an
// unmatched call.
void TSplashItem::EndUpdate() {
    if (FUpdateCount > 0) --FUpdateCount;
    if (FUpdateCount == 0) Refresh();
}

// ---- the list's settings

void TListItemsRect::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TListItemsRect*>(source);
    if (other == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    FLeft = other->FLeft;
    FTop = other->FTop;
    FWidth = other->FWidth;
    FHeight = other->FHeight;
}

// The HTML font starts as Tahoma; the owner is a plain pointer that this object does not own.
TSplashListItemsSettings::TSplashListItemsSettings(TAdvSmoothSplashScreen* owner)
    : FHTMLFont(TahomaFont()), FRect(std::make_unique<TListItemsRect>()), FOwner(owner) {}

TSplashListItemsSettings::~TSplashListItemsSettings() = default;

void TSplashListItemsSettings::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TSplashListItemsSettings*>(source);
    if (other == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    FHTMLShadowColor = other->FHTMLShadowColor;
    FHTMLURLColor = other->FHTMLURLColor;
    FHTMLShadowOffset = other->FHTMLShadowOffset;
    FHTMLFont->Assign(other->FHTMLFont.get());
    FRect->Assign(other->FRect.get());
    FSpace = other->FSpace;
}

// ---- top-layer items

TAdvSplashHTMLText::TAdvSplashHTMLText(TAdvSmoothSplashScreen* owner)
    : FOwner(owner), FFont(std::make_unique<TFont>()) {
    // Any change to the font repaints the owning splash, if it is showing.
    FFont->OnChange = [this](TObject*) { InvalidateOwner(); };
}

// Clears the handler before the owned font is destroyed, so the lambda capturing this is not
// called during teardown.
TAdvSplashHTMLText::~TAdvSplashHTMLText() { FFont->OnChange = nullptr; }

void TAdvSplashHTMLText::InvalidateOwner() { InvalidateSplash(FOwner); }

// Copies the given font's values instead of taking the object; null or this object's own font is
// ignored.
void TAdvSplashHTMLText::SetFont(TFont* v) {
    if (v == nullptr || v == FFont.get()) return;
    FFont->Assign(v);
    InvalidateOwner();
}

// Unlike the other Assign methods, a source of another type, or this object itself, is ignored
// rather than passed to the base; the owner is invalidated after the copy.
void TAdvSplashHTMLText::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TAdvSplashHTMLText*>(source);
    if (other == nullptr || other == this) return;
    FText = other->FText;
    FURLColor = other->FURLColor;
    FShadowOffset = other->FShadowOffset;
    FFont->Assign(other->FFont.get());
    FShadowColor = other->FShadowColor;
    FLocation = other->FLocation;
    FLeft = other->FLeft;
    FTop = other->FTop;
    InvalidateOwner();
}

TAdvSplashTopLayerItem::TAdvSplashTopLayerItem(TCollection* collection)
    : TCollectionItem(collection), FFill(std::make_unique<TGDIPFill>()) {
    // The splash is read from the collection before FHTMLText is built, because that text keeps
    // the same owner for its own repaints.
    auto* items = dynamic_cast<TAdvSplashTopLayerItems*>(collection);
    FOwner = items != nullptr ? items->Owner() : nullptr;
    FHTMLText = std::make_unique<TAdvSplashHTMLText>(FOwner);
    FFill->OnChange = [this](TObject*) { InvalidateOwner(); };
    FHTMLText->OnChange = [this](TObject*) { InvalidateOwner(); };
    InvalidateOwner();
}

// Invalidating on destruction lets a removed item vanish from a showing splash.
TAdvSplashTopLayerItem::~TAdvSplashTopLayerItem() {
    FFill->OnChange = nullptr;
    InvalidateOwner();
}

void TAdvSplashTopLayerItem::InvalidateOwner() { InvalidateSplash(FOwner); }

void TAdvSplashTopLayerItem::SetHTMLText(TAdvSplashHTMLText* v) {
    if (v == nullptr || v == FHTMLText.get()) return;
    FHTMLText->Assign(v);
    InvalidateOwner();
}

void TAdvSplashTopLayerItem::SetFill(TGDIPFill* v) {
    if (v == nullptr || v == FFill.get()) return;
    FFill->Assign(v);
    InvalidateOwner();
}

// Ignores a foreign source or itself like TAdvSplashHTMLText::Assign; HTML text and fill are
// copied into owned objects.
void TAdvSplashTopLayerItem::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TAdvSplashTopLayerItem*>(source);
    if (other == nullptr || other == this) return;
    FHTMLText->Assign(other->FHTMLText.get());
    FVisible = other->FVisible;
    FTop = other->FTop;
    FLeft = other->FLeft;
    FHeight = other->FHeight;
    FWidth = other->FWidth;
    FFill->Assign(other->FFill.get());
    FAlign = other->FAlign;
    InvalidateOwner();
}

TAdvSplashTopLayerItems::TAdvSplashTopLayerItems(TAdvSmoothSplashScreen* owner)
    : TCollection(TCollection::ItemClass<TAdvSplashTopLayerItem>()), FOwner(owner) {}

TAdvSplashTopLayerItem* TAdvSplashTopLayerItems::Add() {
    return static_cast<TAdvSplashTopLayerItem*>(TCollection::Add());
}

TAdvSplashTopLayerItem* TAdvSplashTopLayerItems::Insert(int index) {
    return static_cast<TAdvSplashTopLayerItem*>(TCollection::Insert(index));
}

TAdvSplashTopLayerItem* TAdvSplashTopLayerItems::Items(int index) const {
    return static_cast<TAdvSplashTopLayerItem*>(TCollection::Items(index));
}

// Reports the splash as the collection's owner, so SplashOf and other owner lookups find it.
TPersistent* TAdvSplashTopLayerItems::GetOwner() { return FOwner; }

}  // namespace dsp
