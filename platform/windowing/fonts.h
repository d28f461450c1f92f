// The faces the program's windows are drawn in, as this system has them: best
// first, the toolkit's default after them.
#pragma once

#include <QStringList>
#include <thread>

namespace platform::fonts {

// Japanese faces for the controls, which are laid out for a 9-point Japanese
// UI face at 96 dots per inch (12 pixels): on Windows the system's own.
QStringList UiFaces();

// Faces for the list boxes whose whole line (ascent and descent) is 12 pixels
// at 12 pixels, the height of the rows: on Windows the face in which a list
// box's rows are that high.
QStringList ListFaces();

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
