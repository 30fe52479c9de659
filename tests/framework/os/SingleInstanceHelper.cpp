// A second program for the single-instance tests: one more start of "the program".
//   single_instance_helper <folder> <appId> start [arguments...]
//       prints "first", "second", "none <why>" or "unanswered <why>" and ends (exit code 0, 1, 2
//       or 4); a folder "-" is the user's runtime folder
//   single_instance_helper <folder> <appId> hold
//       as start; as the first instance it then keeps the lock until stdin closes or it is killed
//   single_instance_helper <folder> <appId> serve
//       as start; as the first instance it runs its event loop until one later start hands over
//       and prints "got <n>" and the n arguments, one per line

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/os/SingleInstance.h"
#include "framework/runtime/Application.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s folder appId start|hold|serve [arguments...]\n", argv[0]);
        return 64;
    }
    const std::string mode = argv[3];
    std::vector<std::string> arguments(argv + 4, argv + argc);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    dsp::TApplication application;
    if (mode == "serve") application.Initialize();

    const std::string folder = argv[1];
    dsp::TSingleInstance instance(argv[2], folder == "-" ? std::string() : folder);
    std::vector<std::string> received;
    bool got = false;
    instance.OnSecondInstance = [&](const std::vector<std::string>& a) {
        received = a;
        got = true;
        application.Terminate();
    };
    const dsp::TInstanceRole role = instance.Start(arguments, 3000);
    switch (role) {
        case dsp::TInstanceRole::First: std::printf("first\n"); break;
        case dsp::TInstanceRole::Second: std::printf("second\n"); break;
        case dsp::TInstanceRole::None:
            std::printf("none %s\n", instance.ErrorText().c_str());
            break;
        case dsp::TInstanceRole::Unanswered:
            std::printf("unanswered %s\n", instance.ErrorText().c_str());
            break;
    }
    std::fflush(stdout);
    if (role == dsp::TInstanceRole::Second) return 1;
    if (role == dsp::TInstanceRole::None) return 2;
    if (role == dsp::TInstanceRole::Unanswered) return 4;

    if (mode == "hold") {
        char c;
        while (::read(0, &c, 1) > 0) {}
    } else if (mode == "serve") {
        ::alarm(20);  // a test that never hands over must not leave this running
        application.Run();
        if (!got) return 3;
        std::printf("got %zu\n", received.size());
        for (const std::string& a : received) std::printf("%s\n", a.c_str());
        std::fflush(stdout);
    }
    return 0;
}
