// Scrolling forms and the frame around a form's client area.

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QWidget>

#include "framework/controls/Panel.h"
#include "framework/controls/WindowHost.h"
#include "framework/controls/WindowImpl.h"
#include "framework/core/FrameworkAccess.h"
#include "tests/framework/controls/ControlTestSupport.h"
#include "tests/framework/controls/SeeThroughControl.h"

namespace dsp {
namespace {

using test::MakeForm;
using test::Place;
using test::TProbeControl;

TEST(ScrollTest, ChildrenBeyondTheClientAreaBringScrollBarsThatMoveThem) {
    auto form = MakeForm(200, 100, clWhite);
    auto* far = Place(new TProbeControl(form.get()), form.get(), 150, 50, 100, 100);
    far->fill = clRed;
    test::ShowAndPaint(*form);
    ASSERT_TRUE(form->HorzScrollBar()->IsScrollBarVisible());
    ASSERT_TRUE(form->VertScrollBar()->IsScrollBarVisible());
    EXPECT_EQ(form->HorzScrollBar()->Range(), 250);
    EXPECT_EQ(form->VertScrollBar()->Range(), 150);
    EXPECT_EQ(form->ClientWidth(), 200 - kScrollBarSize);
    EXPECT_EQ(form->ClientHeight(), 100 - kScrollBarSize);

    // The position stops where the far edge meets the client area's edge.
    form->HorzScrollBar()->SetPosition(1000);
    EXPECT_EQ(form->HorzScrollBar()->Position(), 250 - form->ClientWidth());
    EXPECT_EQ(far->Left(), 150 - form->HorzScrollBar()->Position());
    EXPECT_EQ(form->HorzScrollBar()->Range(), 250) << "the range does not move with the children";

    // The toolkit's bar shows the same and moves the children too.
    const auto bars = HostWidget(*form)->findChildren<QScrollBar*>();
    ASSERT_EQ(bars.size(), 2);
    QScrollBar* vertical = bars[0]->orientation() == Qt::Vertical ? bars[0] : bars[1];
    vertical->setValue(20);
    EXPECT_EQ(form->VertScrollBar()->Position(), 20);
    EXPECT_EQ(far->Top(), 30);
    test::PaintPending(*form);
    EXPECT_EQ(test::ShownPixel(*far, 1, 1), ResolveColor(clRed));

    // Without AutoScroll the bars go and the children return to their places.
    form->SetAutoScroll(false);
    EXPECT_FALSE(form->HorzScrollBar()->IsScrollBarVisible());
    EXPECT_FALSE(form->VertScrollBar()->IsScrollBarVisible());
    EXPECT_EQ(far->BoundsRect(), Bounds(150, 50, 100, 100));
    EXPECT_EQ(form->ClientWidth(), 200);
}

TEST(ScrollTest, WhereTheBarsMeetTheSquareIsTheFormsOwnColour) {
    auto form = MakeForm(200, 100, clTeal);
    // A windowed child reaching under the bars, as a page area does in a small window.
    auto* page = Place(new TPanel(form.get()), form.get(), 0, 0, 300, 200);
    page->SetColor(clLime);
    test::ShowAndPaint(*form);
    ASSERT_TRUE(form->HorzScrollBar()->IsScrollBarVisible());
    ASSERT_TRUE(form->VertScrollBar()->IsScrollBarVisible());
    auto shownAt = [&](int x, int y) {
        return HostWidget(*form)->grab().toImage().pixelColor(x, y).rgb() & 0xFFFFFF;
    };
    const TColor teal = ResolveColor(clTeal);
    const QRgb expected = qRgb(GetRValue(teal), GetGValue(teal), GetBValue(teal)) & 0xFFFFFF;
    for (const TPoint p : {TPoint{200 - kScrollBarSize, 100 - kScrollBarSize}, TPoint{199, 99}})
        EXPECT_EQ(shownAt(p.X, p.Y), expected) << p.X << "," << p.Y;

    form->SetColor(clNavy);
    const TColor navy = ResolveColor(clNavy);
    EXPECT_EQ(shownAt(190, 90), qRgb(GetRValue(navy), GetGValue(navy), GetBValue(navy)) & 0xFFFFFF);
    // Without the bars nothing covers the child's corner.
    form->SetClientSize(400, 300);
    test::PaintPending(*form);
    EXPECT_FALSE(form->HorzScrollBar()->IsScrollBarVisible());
    const TColor lime = ResolveColor(clLime);
    EXPECT_EQ(shownAt(290, 190),
              qRgb(GetRValue(lime), GetGValue(lime), GetBValue(lime)) & 0xFFFFFF);
}

// Two pages reaching under the bars, as in a small main window: the page brought to the front
// shows above the other one and under the bars, which stay where the user can reach them.
TEST(ScrollTest, APageBroughtToTheFrontStaysUnderTheBars) {
    auto form = MakeForm(200, 100, clWhite);
    auto* first = Place(new TProbeControl(form.get()), form.get(), 0, 0, 300, 200);
    auto* second = Place(new TProbeControl(form.get()), form.get(), 0, 0, 300, 200);
    first->fill = clRed;
    second->fill = clBlue;
    test::ShowAndPaint(*form);
    ASSERT_TRUE(form->VertScrollBar()->IsScrollBarVisible());
    const QWidget* host = HostWidget(*form);
    const QPoint onBar(200 - kScrollBarSize / 2, 40);
    ASSERT_NE(qobject_cast<const QScrollBar*>(host->childAt(onBar)), nullptr);

    first->BringToFront();
    test::PaintPending(*form);
    EXPECT_EQ(host->childAt(50, 40), HostWidget(*first));
    EXPECT_EQ(test::ShownPixel(*form, 50, 40), ResolveColor(clRed));
    EXPECT_NE(qobject_cast<const QScrollBar*>(host->childAt(onBar)), nullptr)
        << "the page covers the bar";
    EXPECT_NE(test::ShownPixel(*form, onBar.x(), onBar.y()), ResolveColor(clRed));
}

// Children that show their parent's pixels (a transparent panel, and one inside it), in a form
// that starts too small for them, scrolled into view a step at a time as the bars' arrows do it:
// each shows what lies under it in every part, also the parts that were under the client area's
// edges or the bars when it was painted.
TEST(ScrollTest, SeeThroughChildrenScrolledIntoViewShowTheirParentWhole) {
    auto form = MakeForm(200, 100, clTeal);
    // The form's own mark under the lower half of the children, which are in view at their
    // top left corner only.
    auto* mark = Place(new test::TProbeGraphic(form.get()), form.get(), 150, 80, 100, 20);
    mark->fill = clRed;
    auto* outer = Place(new test::TSeeThroughControl(form.get()), form.get(), 150, 60, 100, 40);
    Place(new test::TSeeThroughControl(form.get()), outer, 50, 0, 50, 40);
    test::ShowAndPaint(*form);
    ASSERT_TRUE(form->VertScrollBar()->IsScrollBarVisible());
    for (TControlScrollBar* bar : {form->VertScrollBar(), form->HorzScrollBar()}) {
        for (int before = -1; bar->Position() != before;) {
            before = bar->Position();
            bar->SetPosition(before + bar->Increment());
            test::PaintPending(*form);
        }
    }
    ASSERT_EQ(outer->BoundsRect(), Bounds(150 - 67, 60 - 17, 100, 40)) << "scrolled to the end";

    const TColorRef teal = ResolveColor(clTeal);
    const TColorRef red = ResolveColor(clRed);
    const std::unique_ptr<TBitmap> shown = test::ShownImage(*outer);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->Width(), 100);
    ASSERT_EQ(shown->Height(), 40);
    int wrong = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 100; ++x) {
            const TColorRef expected = y < 20 ? teal : red;
            if (shown->PixelAt(x, y) != expected && wrong++ < 5) {
                ADD_FAILURE() << (x < 50 ? "outer" : "inner") << " at " << x << "," << y << ": "
                              << std::hex << shown->PixelAt(x, y) << " for " << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "pixels that do not show the form";
}

TEST(ScrollTest, AFocusedControlIsScrolledIntoView) {
    auto form = MakeForm(200, 100);
    auto* first = Place(new TProbeControl(form.get()), form.get(), 10, 10, 50, 20);
    auto* low = Place(new TProbeControl(form.get()), form.get(), 10, 300, 50, 20);
    first->SetTabStop(true);
    low->SetTabStop(true);
    form->Show();
    ASSERT_TRUE(first->Focused());
    EXPECT_EQ(form->VertScrollBar()->Position(), 0);
    low->SetFocus();
    EXPECT_EQ(low->Top() + low->Height(), form->ClientHeight());
    first->SetFocus();
    EXPECT_EQ(first->Top(), 0);
}

TEST(ScrollTest, AlignedChildrenFillTheScrolledArea) {
    auto form = MakeForm(200, 100);
    auto* header = Place(new TProbeControl(form.get()), form.get(), 0, 0, 10, 30);
    header->SetAlign(alTop);
    Place(new TProbeControl(form.get()), form.get(), 0, 40, 300, 20);
    form->Show();
    ASSERT_TRUE(form->HorzScrollBar()->IsScrollBarVisible());
    EXPECT_EQ(header->Width(), 300) << "as wide as the scrolled area";
    form->HorzScrollBar()->SetPosition(50);
    EXPECT_EQ(header->Left(), -50);
}

TEST(ScrollTest, RangesCountChildrenPlacedFromTheNearEdgeAndAddThoseAlignedToTheFar) {
    struct Case {
        TAlign align;
        TAnchors anchors;
        int horizontal;
        int vertical;
    };
    // One child at (150, 60), 100 x 50, in a client area of 200 x 100.
    const Case cases[] = {
        {alNone, {akLeft, akTop}, 250, 110},
        {alNone, {akRight, akBottom}, 0, 0},         // follows the far edges
        {alNone, {akLeft, akRight, akTop}, 0, 110},  // stretches with the width
        {alRight, {}, 100, 0},
        {alBottom, {}, 0, 50},
    };
    for (const Case& c : cases) {
        auto form = MakeForm(200, 100);
        form->Show();
        auto* child = Place(new TProbeControl(form.get()), form.get(), 150, 60, 100, 50);
        child->SetAlign(c.align);
        if (c.align == alNone) child->SetAnchors(c.anchors);
        form->Realign();
        EXPECT_EQ(form->HorzScrollBar()->Range(), c.horizontal) << c.align;
        EXPECT_EQ(form->VertScrollBar()->Range(), c.vertical) << c.align;
    }
}

TEST(FormFrameTest, AMenuBarTakesItsHeightFromTheClientArea) {
    auto form = MakeForm(300, 200);
    const int outerHeight = form->Height();
    const TPoint origin = form->ClientOrigin();
    form->Show();
    QWidget* bar = nullptr;
    SetFormMenuBar(
        *form, [&bar](QWidget* frame) { return bar = new QWidget(frame); }, 19);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(form->Height(), outerHeight);
    EXPECT_EQ(form->ClientHeight(), 200 - 19);
    EXPECT_EQ(form->ClientOrigin().Y, origin.Y + 19);
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 300, 19));
    EXPECT_EQ(HostWidget(*form)->geometry(), QRect(0, 19, 300, 181));
    EXPECT_EQ(HostWidget(*form)->window(), bar->window());

    // The bar is made again when the window is.
    form->RecreateWnd();
    EXPECT_NE(form->Window(kFrameworkKey).menuBar, nullptr);
    SetFormMenuBar(*form, nullptr, 0);
    EXPECT_EQ(form->ClientHeight(), 200);
}

}  // namespace
}  // namespace dsp
