// The application of the message-box journeys: a main form with two buttons that show an
// information box under the caption given as the program's first argument, one with a short text
// (a box as narrow as its text and button allow) and one with a long text (a box so wide that its
// caption shows whole: the picture of the caption to compare with). The box's answer is logged.

#include <string>

#include "framework/controls/Button.h"
#include "framework/desktop/MessageBox.h"
#include "tests/realwindow/JourneyApp.h"

namespace dsp {
namespace {

// The boxes' caption: the program's first argument.
std::string boxCaption = "Information";

class TfmBoxes : public TForm {
public:
    explicit TfmBoxes(TComponent* owner) : TForm(owner) {
        const std::string caption = boxCaption;
        SetName("fmBoxes");
        SetCaption("Journey Boxes");
        SetPosition(poDesigned);
        SetBounds(40, 40, 300, 120);
        AddButton("btnShort", 10, "Password Error!!", caption);
        AddButton("btnLong", 150,
                  "A text long enough to make the box far wider than its caption needs", caption);
    }

private:
    void AddButton(const std::string& name, int left, const std::string& text,
                   const std::string& caption) {
        auto* button = new TButton(this);
        button->SetName(name);
        button->SetParent(this);
        button->SetBounds(left, 20, 120, 25);
        button->SetCaption(name.substr(3));
        button->OnClick = [this, text, caption](TObject*) {
            const int answer = MessageBox(Handle(), text, caption, MB_OK | MB_ICONINFORMATION);
            journey::Log("box answer " + std::to_string(answer));
        };
    }
};

}  // namespace
}  // namespace dsp

int main(int argc, char** argv) {
    if (argc > 1) dsp::boxCaption = argv[1];
    return dsp::journey::Run(argc, argv, [] {
        dsp::TfmBoxes* form = nullptr;
        dsp::CreateForm(form);
        dsp::journey::Watch(*form);
    });
}
