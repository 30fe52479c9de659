#pragma once
// The application side of the real-window tests: a program built on the framework that runs on
// a real display and logs what happens in it, one line per event on its standard output, for the
// test to wait on (JourneyProcess.h reads it).
//
// What it logs:
//   ready                            the main form shows and the loop runs
//   form <form> <caption>            a watched form, with the caption its window shows
//   <name> <event> [details]         an event of a watched form or control
//   <form> bounds L T W H            a form's bounds after they changed
//   <form> state S                   a form's WindowState after it changed (minimized,
//                                    maximized, normal)
//   sync N                           answer to the test's sync request N: everything the
//                                    display sent before it has been handled
//   work N                           the test's work request N: the program's own work N (OnWork)
//                                    runs now, from its loop and not from any input
//   client <form> W H                answer to the test's places request N: the client size
//   place <form> <name> X Y W H      of each showing form (less the scroll bars that show) and
//   ...                              where each of its named controls is, in its form's window
//   button X Y W H TEXT              (the menu bar included); where each button of the toolkit's
//   ...                              dialog that runs modally is in its window, by its text;
//   places N                         then the end of the answer
//   display key K in "T"             a key press the display sent (key code K) to the window
//                                    titled T ("(hidden)" after a hidden one's title)
//   key K to "T", toolkit focus "U"  the window the toolkit delivered that key press to, and its
//                                    focus window then (none when it names none)
//   exit                             the loop ended

#include <functional>
#include <string>

#include "framework/controls/Form.h"

namespace dsp::journey {

// Writes one line to the log at once (line breaks in it as \n and \r).
void Log(const std::string& line);

// Logs the events of a form and of every named control on it, and tells the test where the
// controls are when it asks. Call it once the handlers of the form and its controls are set:
// the logging runs first, then the handler.
void Watch(TCustomForm& form);

// Starts the application on the display of the environment, runs build (which makes the forms
// with CreateForm and watches them), shows the main form and runs the loop until the application
// ends. Returns the program's exit status.
int Run(int argc, char** argv, const std::function<void()>& build);

// Whether the program was started with this argument (a journey's variant of the application).
bool HasArgument(const std::string& argument);

// What the program does on its own when the test asks for work N (a form it shows as work ends,
// say), as no input of the user's does: the work the test asks for while the user is elsewhere.
void OnWork(std::function<void(int number)> work);

}  // namespace dsp::journey
