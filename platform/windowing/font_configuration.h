// Reading the system's font configuration ahead, while the toolkit starts.
#pragma once

#include <thread>

namespace platform::fonts {

// The system's font configuration, read in a thread of its own from the
// moment this is made, while the toolkit starts: on Linux reading it takes
// about 10 ms, which the login window would otherwise wait for before it is
// drawn. The toolkit then finds it read. Wait for it once the toolkit has
// started, before any text is laid out (the object's end waits too). Nothing
// on Windows, where the system has the faces ready.
class ConfigurationAhead {
public:
    ConfigurationAhead();
    ~ConfigurationAhead() { wait(); }
    ConfigurationAhead(const ConfigurationAhead&) = delete;
    ConfigurationAhead& operator=(const ConfigurationAhead&) = delete;
    void wait() {
        if (reading_.joinable()) reading_.join();
    }

private:
    std::thread reading_;
};

}   // namespace platform::fonts
