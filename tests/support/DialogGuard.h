#pragma once
// Dialogs that would hold a test for ever. A dialog runs a loop of its own, inside which a test's
// wait (RunLoop.h) cannot look: one that nobody closes holds the test until it is killed. So a
// modal form that comes up while the test waits, unless a fixture declared it (TExpectedDialogs),
// and a dialog of the dialog service shown while the test waits, fail the test at once, naming
// the dialog and what it says; the dialog is ended as its Cancel or close button would end it
// (250 ms after it came up, and what it shows by then is told too), and the test's waits end, the
// running ones and those it begins later, so the test goes on to its end at once. A dialog the
// test shows itself, outside its waits, is the test's own. Any modal loop, expected or not, that
// is still running after a generous limit fails the test and is ended as well.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace dsp {
class TCustomForm;
}  // namespace dsp

namespace dsp::test {

// Puts the guard in force for the rest of the program: a watch on every modal loop, and a dialog
// service that fails a dialog shown while a test waits (answering it as its Cancel would) and
// hands any other to the service that was in force (the host toolkit's). A test that puts a
// service of its own in force (TScriptedDialogs) answers its dialogs itself. The test main
// installs it.
void FailOnUnexpectedDialogs();

// What a failure says of a form: its name, its caption and the name and text of each label on it.
std::string DescribeDialog(const TCustomForm& form);

// Declares, while it lives, the modal forms a test expects to come up while it waits, by a rule
// asked as each loop begins and again while it runs: a form no rule accepts any more (a scan
// dialog that found nothing and waits for a user) fails the test then. Declarations nest; a form
// any of them accepts is expected.
class TExpectedDialogs {
public:
    explicit TExpectedDialogs(std::function<bool(const TCustomForm&)> expects);
    // These forms (null ones are ignored).
    explicit TExpectedDialogs(std::vector<const TCustomForm*> forms);
    ~TExpectedDialogs();
    TExpectedDialogs(const TExpectedDialogs&) = delete;
    TExpectedDialogs& operator=(const TExpectedDialogs&) = delete;
};

// How long any modal loop may run before the guard fails the test and ends it (90 s, well
// inside a test's time-out); returns the limit it replaces. A loop already running keeps its own.
std::chrono::milliseconds SetModalLoopLimit(std::chrono::milliseconds limit);

}  // namespace dsp::test
