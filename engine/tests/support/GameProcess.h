#pragma once

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Vector2.hpp>

// The real tarnivel program, started in a fresh copy of data/ on the current X display and
// driven with real X input (xdotool): key presses, pointer moves and clicks, screenshots of
// its window, and the window manager's close message. When TARNIVEL_E2E_COMMAND is set, that
// shell command is started in the game's place (the Windows build under Wine, say); a program
// whose name ends in ".exe" is started under Wine.
class GameProcess {
public:
    // Another program of the project in place of the game, with arguments and environment.
    struct Launch {
        std::string program = "tarnivel"; // relative to the build folder, or an absolute path
        std::vector<std::string> arguments;
        std::vector<std::string> environment; // "NAME=value"
        std::function<void(const std::string& folder)> prepare;
        // false: start in an empty folder (a launcher that finds the data itself), which then
        // holds only the output files
        bool copyData = true;
    };
    explicit GameProcess(const Launch& launch);
    // prepare runs in the copy of data/ before the program starts (to break a data file, say).
    explicit GameProcess(const std::string& prepare = "");
    // prepare is given the folder of the copy before the program starts.
    explicit GameProcess(const std::function<void(const std::string& folder)>& prepare);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Waits until standard output holds text (at least count times); false on timeout or exit.
    bool waitForOutput(const std::string& text, double seconds = 20.0, int count = 1);
    std::string output() const;
    std::string errors() const;
    // Waits for the window to be mapped; false if it never is.
    bool waitForWindow(double seconds = 20.0);
    // Waits for a window of the program other than the one it had (F11 makes the window anew)
    // and takes it as the program's window; false if none comes.
    bool waitForNewWindow(double seconds = 20.0);
    // Waits for the program to end and gives its exit status, or -1 on timeout.
    int waitForExit(double seconds = 20.0);
    bool running();

    // X input, through the X test extension, as a player gives it. Keys are X key names
    // ("Left", "Escape", "a").
    void key(const std::string& name);
    void keyDown(const std::string& name);
    void keyUp(const std::string& name);
    // Pointer position in window pixels.
    void moveTo(int x, int y);
    void click(int button = 1);
    void buttonDown(int button = 1);
    void buttonUp(int button = 1);
    // Sends the window manager's close message (WM_DELETE_WINDOW).
    void closeWindow();
    // The frames the program has presented so far (see app/FrameCount.h).
    long framesPresented() const;
    // Waits until the program has presented this many frames more than it had at the call;
    // false when it ended or did not in time. With 2, the last of them was wholly made after
    // the call: it shows what the input given and the output seen before the call changed.
    bool waitForFrames(int frames = 2, double seconds = 20.0);

    // A screenshot of a frame presented after the call. Throws, saying why, when no such frame
    // comes: the program ended, or wrote no count of its frames, or presented too few in time.
    sf::Image screenshot();
    // Takes screenshots until one satisfies seen; false when none did in time or the program
    // ended. The last screenshot is left in lastShot. Throws as screenshot does.
    bool waitForPicture(const std::function<bool(const sf::Image&)>& seen, double seconds = 20.0);

    sf::Image lastShot;

    std::string folder; // the copy of data/ the program runs in
    unsigned long window = 0;

private:
    void start();
    // A busy X server can turn a connection away for longer than the program waits, which then
    // stops before it has done anything: start it again when that is what happened.
    bool restartIfTheDisplayWasBusy();
    void xdotool(const std::string& arguments);
    // Waits for a window of the program that is not claimed yet and takes it as the program's,
    // giving back the one it had; false if none comes.
    bool claimWindow(double seconds);
    // Whether the program is a Windows one, run by Wine.
    bool underWine() const;
    // What xdotool is told before a key, for the program's window to take it.
    std::string focus() const;
    // Why waitForFrames gave up, the count having been before at its call.
    std::string whyNoFrames(long before);

    int starts = 0;
    Launch launch;

    pid_t pid = -1;
    int status = -1;
};

// Whether the game under test is the sanitizer build. The long end-to-end tests (a whole play,
// every damaged data file, the monkey) look for crashes, leaks and memory faults, which that
// build reports; they run there only, to keep the suite's time in bounds.
constexpr bool sanitizedGame = TARNIVEL_SANITIZED;

// Runs a shell command and gives its standard output.
std::string shell(const std::string& command);
// Runs a shell command: what it writes to both streams, and its exit status (128 plus the
// signal's number when a signal ended it; -1 when it could not be started).
struct ShellOutcome {
    int status = -1;
    std::string output;
};
ShellOutcome runShell(const std::string& command);

// The size of the X display's screen, for placing several windows inside it.
sf::Vector2i screenSize();

// The visible windows of a program, oldest first: the window library names the window's class
// after the program (under Wine, with ".exe").
std::vector<unsigned long> windowsOf(const std::string& program);

// What X tells a window manager of a window: its icons (_NET_WM_ICON: each icon's width and
// height, then its ARGB pixels; empty when it has none), its size hints (WM_NORMAL_HINTS as
// xprop prints them), and where its top-left corner is on the screen.
std::vector<unsigned long> windowIcons(unsigned long window);
std::string sizeHints(unsigned long window);
sf::Vector2i windowPlace(unsigned long window);
