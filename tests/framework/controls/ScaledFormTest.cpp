// Forms at a fractional scale (ScaledMain.cpp: 1.5). The window manager sizes a window in whole
// device pixels on a grid of its own, so the size a form asks for can come back a logical pixel
// short; the form keeps its size then, and its scroll bars stay away.

#include <gtest/gtest.h>

#include <QWidget>

#include "framework/controls/Panel.h"
#include "framework/controls/WindowHost.h"
#include "tests/framework/controls/ControlTestSupport.h"
#include "tests/support/RunLoop.h"

namespace dsp {
namespace {

using test::MakeForm;

TEST(ScaledForm, AWindowALogicalPixelShortOfTheSizeAskedForLeavesTheFormItsSize) {
    auto form = MakeForm(300, 200);
    // Content up to the client area's edges: one pixel less would need scroll bars.
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(0, 0, 300, 200);
    form->Show();
    QWidget* window = HostWidget(*form)->window();
    ASSERT_GT(window->devicePixelRatioF(), 1.4);
    const QSize asked = window->size();

    // 450 x 300 device pixels asked for, 449 x 299 given: the toolkit reads 299 x 199.
    window->resize(asked.width() - 1, asked.height() - 1);
    test::RunPendingEvents();
    ASSERT_EQ(window->size(), asked - QSize(1, 1));
    EXPECT_EQ(form->ClientWidth(), 300);
    EXPECT_EQ(form->ClientHeight(), 200);
    EXPECT_FALSE(form->HorzScrollBar()->IsScrollBarVisible());
    EXPECT_FALSE(form->VertScrollBar()->IsScrollBarVisible());

    // A window made smaller than that, or larger, is followed.
    window->resize(asked.width() - 2, asked.height() + 3);
    test::RunPendingEvents();
    EXPECT_EQ(form->ClientHeight() + (form->HorzScrollBar()->IsScrollBarVisible() ? 17 : 0), 203);
    EXPECT_TRUE(form->HorzScrollBar()->IsScrollBarVisible());
}

}  // namespace
}  // namespace dsp
