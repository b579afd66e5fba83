/*
 * Starts the program under test as a child process in a fresh temporary folder (by default a copy
 * of the data folder), with its standard output and error sent to files there. It drives the
 * program through X command-line tools (xdotool, xprop, xwininfo, import) run through a shell.
 * Each wait polls files or X until a deadline, and calls running() to reap the child. A
 * process-wide set of claimed window ids lets several GameProcess objects each take a different
 * window of the same program class. Call waitForWindow before moveTo or a screenshot, because
 * those use the claimed window, which is 0 until then.
 */
#include "GameProcess.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "support/TestFiles.h"

namespace {

double now() {
    using namespace std::chrono;
    // A steady clock, so deadlines do not move when the wall clock is changed; the value is in
    // seconds.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The windows of the programs under test that are running now.
std::set<unsigned long>& claimedWindows() {
    // A single set shared by every GameProcess in the test program. Destructors and later claims
    // remove ids from it, so an id can be claimed again.
    static std::set<unsigned long> windows;
    return windows;
}

void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

std::string makeFolder() {
    // mkdtemp fills in the six X's in place, so afterwards the string holds the path of the folder
    // it made.
    std::string pattern = "/tmp/tarnivel-e2e-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string makeCopyOfData() {
    const std::string folder = makeFolder();
    // Throws std::filesystem::filesystem_error if the copy fails, before any program is started.
    std::filesystem::copy(dataDir(), folder, std::filesystem::copy_options::recursive);
    return folder;
}

} // namespace

namespace {

// Runs the command and gives the raw status pclose reports, or -1.
int readCommand(const std::string& command, std::string& out) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[512];
    size_t n;
    // Reads to the end, so the command has finished writing before pclose waits for it.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    return pclose(pipe);
}

} // namespace

std::string shell(const std::string& command) {
    std::string out;
    // The status is dropped, and only standard output is captured.
    readCommand(command, out);
    return out;
}

ShellOutcome runShell(const std::string& command) {
    ShellOutcome outcome;
    const int raw = readCommand(command + " 2>&1", outcome.output);
    if (raw != -1)
        outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return outcome;
}

sf::Vector2i screenSize() {
    std::istringstream geometry(shell("xdotool getdisplaygeometry 2>/dev/null"));
    sf::Vector2i size;
    // xdotool prints "width height", for example "1920 1080".
    if (!(geometry >> size.x >> size.y))
        throw std::runtime_error("xdotool cannot tell the screen's size");
    return size;
}

std::vector<unsigned long> windowIcons(unsigned long window) {
    // With format 32c and the '=$0+\n' layout, xprop prints the name, '=', then every value
    // separated by commas.
    std::istringstream text(shell("xprop -id " + std::to_string(window) +
                                  " -f _NET_WM_ICON 32c '=$0+\\n' _NET_WM_ICON 2>/dev/null"));
    std::string name;
    // Skips the property name. A missing property prints no '=', so the whole reply is skipped and
    // the result is empty.
    std::getline(text, name, '=');
    std::vector<unsigned long> values;
    std::string value;
    while (std::getline(text, value, ','))
        if (value.find_first_of("0123456789") != std::string::npos)
            values.push_back(std::stoul(value));
    return values;
}

std::string sizeHints(unsigned long window) {
    return shell("xprop -id " + std::to_string(window) + " WM_NORMAL_HINTS 2>/dev/null");
}

sf::Vector2i windowPlace(unsigned long window) {
    std::istringstream info(shell("xwininfo -id " + std::to_string(window) + " 2>/dev/null"));
    // An axis whose line xwininfo did not print, as for an unknown window, stays -1.
    sf::Vector2i place(-1, -1);
    for (std::string line; std::getline(info, line);) {
        const std::size_t colon = line.find(':');
        if (line.find("Absolute upper-left X:") != std::string::npos)
            place.x = std::stoi(line.substr(colon + 1));
        else if (line.find("Absolute upper-left Y:") != std::string::npos)
            place.y = std::stoi(line.substr(colon + 1));
    }
    return place;
}

GameProcess::GameProcess(const std::string& prepare) : folder(makeCopyOfData()) {
    // The command runs in the copied folder; if it exits nonzero, the constructor throws before
    // any program starts.
    if (!prepare.empty() && std::system(("cd " + folder + " && " + prepare).c_str()) != 0)
        throw std::runtime_error("cannot prepare " + folder);
    start();
}

GameProcess::GameProcess(const std::function<void(const std::string& folder)>& prepare)
    : folder(makeCopyOfData()) {
    prepare(folder);
    start();
}

GameProcess::GameProcess(const Launch& what)
    : folder(what.copyData ? makeCopyOfData() : makeFolder()), launch(what) {
    if (launch.prepare)
        launch.prepare(folder);
    start();
}

void GameProcess::start() {
    // restartIfTheDisplayWasBusy stops restarting once this reaches 5.
    ++starts;
    // -1 tells running() that the new child has not been reaped yet.
    status = -1;
    // A relative name is resolved under the build folder: "tarnivel" becomes TARNIVEL_BINARY_DIR +
    // "/tarnivel".
    const std::string program = launch.program[0] == '/'
                                    ? launch.program
                                    : std::string(TARNIVEL_BINARY_DIR) + "/" + launch.program;
    // These pointers point into program and launch, which stay alive until exec copies the
    // arguments.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : launch.arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // The preloaded library comes before the sanitizer runtime, which must be told that is fine.
    const char* asanOptions = std::getenv("ASAN_OPTIONS");
    const std::string asan =
        std::string(asanOptions ? asanOptions : "") + ":verify_asan_link_order=0";
    // Another program in the game's place (the Windows build under Wine): a shell command.
    const char* command = std::getenv("TARNIVEL_E2E_COMMAND");
    // A Windows program runs under Wine.
    const bool wine = !command && underWine();
    if (wine)
        argv.insert(argv.begin(), const_cast<char*>("wine"));
    pid = fork();
    if (pid == 0) {
        // Only a native program started directly gets the preloaded library; a shell command or
        // Wine does not.
        if (!command && !wine)
            setenv("LD_PRELOAD", TARNIVEL_KEEP_LOADED, 1);
        setenv("ASAN_OPTIONS", asan.c_str(), 1);
        // An absolute path: the launchers start the program in another folder. (Wine reads it
        // on the drive of that folder, the one that holds the whole file system.)
        setenv("TARNIVEL_FRAME_COUNT_FILE", (folder + "/frames.txt").c_str(), 1);
        // These are applied after the variables set above, so they can override them.
        for (const std::string& variable : launch.environment)
            putenv(const_cast<char*>(variable.c_str()));
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        // Opened after chdir, so output() and errors() find the files under folder. O_TRUNC means
        // a restart starts with empty files.
        const int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        // An exec returns only if it fails, and then the next line runs.
        if (command)
            execl("/bin/sh", "sh", "-c", command, static_cast<char*>(nullptr));
        if (wine)
            execvp("wine", argv.data());
        execv(program.c_str(), argv.data());
        _exit(127);
    }
}

GameProcess::~GameProcess() {
    // Gives the window back so a later process can claim the same id; erasing an id that is not in
    // the set does nothing.
    claimedWindows().erase(window);
    if (running()) {
        kill(pid, SIGKILL);
        // Reaps the killed child so it does not remain as a zombie.
        waitpid(pid, nullptr, 0);
    }
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(folder, ignored);
}

bool GameProcess::underWine() const {
    // Any replacement command counts as Wine, which only changes line endings and key focus.
    return std::getenv("TARNIVEL_E2E_COMMAND") || endsWith(launch.program, ".exe");
}

namespace {
// A Windows program ends its lines with "\r\n"; the tests read lines that end with "\n".
std::string readLines(const std::string& path, bool windows) {
    std::string text = readFile(path);
    if (windows)
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}
} // namespace

std::string GameProcess::output() const {
    return readLines(folder + "/stdout.txt", underWine());
}

std::string GameProcess::errors() const {
    return readLines(folder + "/stderr.txt", underWine());
}

bool GameProcess::running() {
    // Once the child is reaped, waitpid is not called on that pid again.
    if (status >= 0)
        return false;
    int raw = 0;
    if (waitpid(pid, &raw, WNOHANG) == pid) {
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        // After a restart this returns true, because the new child is running.
        return restartIfTheDisplayWasBusy();
    }
    return true;
}

bool GameProcess::restartIfTheDisplayWasBusy() {
    // The game asks a busy X server again for a while itself, then stops with one of these.
    const std::string said = errors();
    const bool turnedAway =
        said.find("turning the window's connection away") != std::string::npos ||
        said.find("no display to open the window on") != std::string::npos;
    // A restart needs all of these: exit status 1, one of the two messages, fewer than five
    // starts, and no "depth bits:" in the output.
    if (status != 1 || starts >= 5 || !turnedAway ||
        output().find("depth bits:") != std::string::npos)
        return false;
    pause(0.2);
    // start() resets status to -1 and truncates the output files, so the next check sees only the
    // new run.
    start();
    return true;
}

bool GameProcess::waitForOutput(const std::string& text, double seconds, int count) {
    const double end = now() + seconds;
    do {
        const std::string out = output();
        int found = 0;
        // Searching from at + 1 counts overlapping matches: "aa" is found twice in "aaa".
        for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1))
            ++found;
        // The text is checked before running(), so text written just before the program ended
        // still counts.
        if (found >= count)
            return true;
        if (!running())
            return false;
        // The do-while checks at least once, even when seconds is 0.
        pause(0.02);
    } while (now() < end);
    return false;
}

std::vector<unsigned long> windowsOf(const std::string& program) {
    // With no '/', rfind gives npos, and npos + 1 wraps to 0, so the whole name is used.
    // "/opt/x/tarnivel" gives "tarnivel".
    const std::string name = program.substr(program.rfind('/') + 1);
    std::istringstream found(
        shell("xdotool search --onlyvisible --classname '^" + name + "(\\.exe)?$' 2>/dev/null"));
    std::vector<unsigned long> ids;
    for (unsigned long id = 0; found >> id;)
        ids.push_back(id);
    return ids;
}

bool GameProcess::claimWindow(double seconds) {
    const double end = now() + seconds;
    do {
        // The first window of the class that no other running program of the test has, nor
        // this one before.
        for (unsigned long id : windowsOf(launch.program))
            if (!claimedWindows().count(id)) {
                // The old id is still in the set while the loop searches, so it cannot be picked
                // again; it is released only once a new id is found.
                claimedWindows().erase(window);
                window = id;
                claimedWindows().insert(window);
                return true;
            }
        if (!running())
            return false;
        pause(0.05);
    } while (now() < end);
    return false;
}

bool GameProcess::waitForWindow(double seconds) {
    if (!claimWindow(seconds))
        return false;
    // Key presses go to the window under the pointer: there is no window manager.
    moveTo(790, 390);
    return true;
}

bool GameProcess::waitForNewWindow(double seconds) {
    return claimWindow(seconds);
}

int GameProcess::waitForExit(double seconds) {
    const double end = now() + seconds;
    while (running()) {
        // The timeout is checked after running(), so an exit found on the last poll still returns
        // the status.
        if (now() > end)
            return -1;
        pause(0.02);
    }
    return status;
}

void GameProcess::xdotool(const std::string& arguments) {
    // xdotool fails when the X server turns its connection away: try again.
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0)
            return;
        pause(0.05);
    }
    throw std::runtime_error("xdotool " + arguments + " failed");
}

// Wine takes keys only for the window that it was told has the focus: tell it before each key.
std::string GameProcess::focus() const {
    // The trailing space joins this with the next xdotool command. For a native program it is
    // empty, and keys go to the window under the pointer.
    return underWine() ? "windowfocus " + std::to_string(window) + " " : "";
}

void GameProcess::key(const std::string& name) {
    xdotool(focus() + "key " + name);
}

void GameProcess::keyDown(const std::string& name) {
    xdotool(focus() + "keydown " + name);
}

void GameProcess::keyUp(const std::string& name) {
    xdotool(focus() + "keyup " + name);
}

void GameProcess::moveTo(int x, int y) {
    // --window makes x and y relative to the claimed window.
    xdotool("mousemove --window " + std::to_string(window) + " " + std::to_string(x) + " " +
            std::to_string(y));
}

void GameProcess::click(int button) {
    // Clicks happen wherever the pointer is, so call moveTo first.
    xdotool("click " + std::to_string(button));
}

void GameProcess::buttonDown(int button) {
    xdotool("mousedown " + std::to_string(button));
}

void GameProcess::buttonUp(int button) {
    xdotool("mouseup " + std::to_string(button));
}

long GameProcess::framesPresented() const {
    // atol gives 0 for text that does not start with a number.
    return std::atol(readFile(folder + "/frames.txt").c_str());
}

bool GameProcess::waitForFrames(int frames, double seconds) {
    // The target is counted from the call: with 40 frames presented and frames = 2, it waits for
    // 42.
    const long wanted = framesPresented() + frames;
    const double end = now() + seconds;
    do {
        const long presented = framesPresented();
        if (presented >= wanted)
            return true;
        if (!running())
            return false;
        // None will come: the program said it cannot write the count.
        if (presented == 0 && errors().find("cannot write the frame count") != std::string::npos)
            return false;
        pause(0.005);
    } while (now() < end);
    return false;
}

void GameProcess::closeWindow() {
    const std::string close = std::string(TARNIVEL_CLOSE_WINDOW) + " " + std::to_string(window);
    // Like xdotool, the tool needs a connection to a busy X server: try again.
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (std::system(close.c_str()) == 0)
            return;
        pause(0.05);
    }
    throw std::runtime_error(close + " failed");
}

std::string GameProcess::whyNoFrames(long before) {
    if (!running())
        return "the program ended (status " + std::to_string(status) + ")";
    const long presented = framesPresented();
    if (presented == 0) {
        // The program says on standard error when it cannot write the count.
        std::string said;
        const std::string errorText = errors();
        const std::size_t at = errorText.find("frame count");
        if (at != std::string::npos) {
            // Cuts out the whole line that holds "frame count". For "a\nno frame count here\n",
            // start is 1 and end is 21, giving "no frame count here".
            const std::size_t start = errorText.rfind('\n', at);
            const std::size_t end = errorText.find('\n', at);
            said = ": " +
                   errorText.substr(start == std::string::npos ? 0 : start + 1,
                                    end == std::string::npos ? std::string::npos : end - start - 1);
        }
        return "no count of presented frames in " + folder + "/frames.txt" + said;
    }
    // Counts only the frames presented since before.
    return "only " + std::to_string(presented - before) + " frames presented in time";
}

sf::Image GameProcess::screenshot() {
    // A picture of a frame from before the call would show what a test has not yet done.
    const long before = framesPresented();
    if (!waitForFrames())
        throw std::runtime_error("screenshot: no frame after the call to take: " +
                                 whyNoFrames(before));
    const std::string path = folder + "/shot.png";
    // Removes the old shot, so the file read below can only be one that this import wrote.
    std::remove(path.c_str());
    const std::string import =
        "import -window " + std::to_string(window) + " png:" + path + " >/dev/null 2>&1";
    int attempt = 0;
    // Throws on the tenth failed import.
    while (std::system(import.c_str()) != 0)
        if (++attempt == 10)
            throw std::runtime_error("import failed");
    sf::Image image;
    image.loadFromFile(path);
    return image;
}

bool GameProcess::waitForPicture(const std::function<bool(const sf::Image&)>& seen,
                                 double seconds) {
    const double end = now() + seconds;
    do {
        // Checked before each shot, because screenshot throws once the program has ended.
        if (!running())
            return false;
        // Kept even when seen rejects it, so the caller can inspect the last picture.
        lastShot = screenshot();
        if (seen(lastShot))
            return true;
    } while (now() < end);
    return false;
}
