#pragma once
// Framework-internal: whether the program is answering a request the user made of it from
// outside its windows, such as a later start of the program handed over to the running one. The
// window system is then asked for the program's windows as the user asked: at the present time,
// not at the time of the last input those windows took, which a window manager that prevents
// focus stealing refuses once the user has worked in another application since. UI thread only.

namespace dsp {

class TUserRequest {
public:
    TUserRequest() { ++Depth(); }
    ~TUserRequest() { --Depth(); }
    TUserRequest(const TUserRequest&) = delete;
    TUserRequest& operator=(const TUserRequest&) = delete;

    // Whether a TUserRequest lives.
    static bool Answering() { return Depth() > 0; }

private:
    static int& Depth() {
        static int depth = 0;
        return depth;
    }
};

}  // namespace dsp
