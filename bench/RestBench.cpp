// What the release game costs while its picture rests or barely moves: the real program
// "ostrel" (beside this program's folder, or --program=<path>) started full screen on an X
// server of its own (Xvfb at 1920x1080 and at 1280x1024), played as a new player plays it
// through the server's test extension, and measured in each state for a few seconds: its
// processor time and the X server's in per cent of one core, and from the frame log that the
// program writes when OSTREL_FRAME_LOG names a file, the frames drawn and sent to the window a
// second and, while something moves, the median and 99th percentile of the time between frames
// sent. A program that writes no log (one built before the log existed) gets its processor
// times only. Google Benchmark's arguments, which run-bench.sh passes to every program, are
// ignored; --shots=<folder> keeps a picture of each state there, and --profiles=<folder> a
// `perf record` of the game in each state.
#include "XDisplayClient.h"
#include "XvfbServer.h"
#include "platform/display/FramePacer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <csignal>
#include <functional>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int measuredMilliseconds = 4000;

// The processor time of a process so far in seconds (user and system), from /proc.
double processorSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0.0;
    const QByteArray line = stat.readAll();
    // The fields after the command's closing parenthesis: state is the third, utime the 14th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0.0;
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// The frame log's events of a kind between two moments: their times, and the sum of the
// numbers logged with them (the pixels of frames sent) when sum is given.
std::vector<qint64> loggedTimes(const QString& log, const QByteArray& kind, qint64 from, qint64 to,
                                qint64* sum = nullptr)
{
    std::vector<qint64> times;
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return times;
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().trimmed().split(' ');
        if (fields.size() < 2 || fields.at(1) != kind)
            continue;
        const qint64 time = fields.at(0).toLongLong();
        if (time < from || time >= to)
            continue;
        times.push_back(time);
        if (sum && fields.size() > 2)
            *sum += fields.at(2).toLongLong();
    }
    return times;
}

// Events a second: from the first event to the last, so that the ends of the span measured
// add no event; the count over the span when there are fewer than three.
double rate(const std::vector<qint64>& times, double seconds)
{
    if (times.size() < 3)
        return double(times.size()) / seconds;
    return double(times.size() - 1) * 1e9 / double(times.back() - times.front());
}

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t index =
        std::min(values.size() - 1, std::size_t(fraction * double(values.size() - 1) + 0.5));
    return values[index];
}

// Takes the keyboard focus from the game, as another program's window does when the player
// turns to it: a window of this client's own, mapped and focused.
class OtherWindow
{
public:
    explicit OtherWindow(const QString& display)
    {
        connection = xcb_connect(display.toLatin1().constData(), nullptr);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        window = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 64, 64, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(connection, window);
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        xcb_flush(connection);
    }
    ~OtherWindow() { xcb_disconnect(connection); }

private:
    xcb_connection_t* connection;
    xcb_window_t window;
};

class RestRun
{
public:
    // shots: a folder for a picture of each state as the X server shows it, or empty.
    // profiles: a folder for a profile of each state, or empty.
    RestRun(const QString& program, QSize screen, const QString& shots, const QString& profiles)
        : program(program), screen(screen), shots(shots), profiles(profiles)
    {
    }

    // Plays the states and prints a line for each; false when the game did not start.
    bool run()
    {
        XvfbServer server(screen.width(), screen.height(), 24);
        if (server.display().isEmpty())
            return false;
        XDisplayClient client(server.display());
        xclient = &client;
        serverPid = server.processId();
        log = home.filePath("frames.log");
        startGame(server.display());
        if (!waitForWindow(client))
            return false;
        std::printf("\n%dx%d, full screen:\n", screen.width(), screen.height());
        std::printf("%-38s %7s %7s %8s %7s %8s %9s %9s\n", "state", "game %", "X %", "drawn/s",
                    "sent/s", "sent %", "median ms", "p99 ms");

        // The splash screens, each skipped by a click.
        for (int i = 0; i < 2; ++i) {
            pause(2500);
            click(client, 512, 340);
        }
        pause(3000);
        measure("first-start player dialog");
        click(client, 512, 352); // the name field
        client.typeLine(QStringLiteral("Wren"));
        pause(2000);
        click(client, 407, 536); // the player chooser's play button
        pause(4000);
        measure("title menu");
        click(client, 512, 320);
        pause(3000);
        click(client, 512, 200); // the intro story
        pause(4000);
        measure("first scene with its message");
        click(client, 512, 452);
        pause(2500);
        move(client, 110, 60);
        pause(1500);
        measure("first scene at rest");
        int step = 0;
        measure("pointer moving over the scene", true, [&] {
            ++step;
            move(client, 300 + (step * 7) % 400, 200 + (step * 3) % 250);
        });
        move(client, 1023, 300);
        measure("parallax scrolling at the right edge", true);
        move(client, 1023, 300);
        pause(3000);
        move(client, 110, 60);
        pause(1000);
        click(client, 930, 744); // the hint's glow
        measure("hint's glow (particles)", true);
        pause(3000);
        {
            OtherWindow other(server.display());
            pause(1500);
            measure("window unfocused");
        }
        game.terminate();
        if (!game.waitForFinished(10000))
            game.kill();
        game.waitForFinished(10000);
        return true;
    }

private:
    void startGame(const QString& display)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display);
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("ALSOFT_DRIVERS", "null");
        environment.insert("XDG_DATA_HOME", home.path());
        environment.insert("OSTREL_FRAME_LOG", log);
        environment.remove("OSTREL_UNPACED");
        game.setProcessEnvironment(environment);
        game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        game.start(program, QStringList());
        game.waitForStarted(30000);
    }

    bool waitForWindow(XDisplayClient& client)
    {
        for (int i = 0; i < 600 && game.state() == QProcess::Running; ++i) {
            if ((window = client.findWindow(QStringLiteral("Ostrel"))) != 0)
                return true;
            QThread::msleep(50);
        }
        std::fprintf(stderr, "rest_bench: no game window from %s\n", qPrintable(program));
        return false;
    }

    // The point of the full-screen window that shows the frame's point (x, y).
    QPoint onScreen(int x, int y) const
    {
        const QSize shown = QSize(1024, 768).scaled(screen, Qt::KeepAspectRatio);
        const QPoint origin((screen.width() - shown.width()) / 2,
                            (screen.height() - shown.height()) / 2);
        return origin + QPoint(x * shown.width() / 1024, y * shown.height() / 768);
    }

    void click(XDisplayClient& client, int x, int y)
    {
        const QPoint at = onScreen(x, y);
        client.click(window, at.x(), at.y());
    }

    void move(XDisplayClient& client, int x, int y)
    {
        const QPoint at = onScreen(x, y);
        client.movePointer(window, at.x(), at.y());
    }

    static void pause(int milliseconds) { QThread::msleep(ulong(milliseconds)); }

    // Measures the state for a few seconds, calling input every 10 ms meanwhile, and prints
    // its line; moving says that something moves, so that the intervals between frames sent
    // count.
    void measure(const char* state, bool moving = false, const std::function<void()>& input = {})
    {
        if (!shots.isEmpty())
            xclient->grab(window).save(
                QDir(shots).filePath(QStringLiteral("%1.png").arg(stateName(stateNumber + 1))));
        ++stateNumber;
        QProcess profiler;
        if (!profiles.isEmpty())
            startProfiler(profiler);
        const qint64 start = FramePacer::monotonicNow();
        const double gameStart = processorSeconds(game.processId());
        const double serverStart = processorSeconds(serverPid);
        while (FramePacer::monotonicNow() - start < qint64(measuredMilliseconds) * 1000000) {
            if (input)
                input();
            pause(10);
        }
        const qint64 end = FramePacer::monotonicNow();
        const double seconds = double(end - start) / 1e9;
        const double gameShare = (processorSeconds(game.processId()) - gameStart) / seconds;
        const double serverShare = (processorSeconds(serverPid) - serverStart) / seconds;
        stopProfiler(profiler);
        pause(1200); // the game writes its log a second late at most
        if (!QFile::exists(log)) {
            std::printf("%-38s %7.1f %7.1f %8s %7s %8s %9s %9s\n", state, 100 * gameShare,
                        100 * serverShare, "-", "-", "-", "-", "-");
            return;
        }
        const std::vector<qint64> drawn = loggedTimes(log, "presented", start, end);
        qint64 sentPixels = 0;
        const std::vector<qint64> sent = loggedTimes(log, "sent", start, end, &sentPixels);
        std::vector<double> intervals;
        for (std::size_t i = 1; i < sent.size(); ++i)
            intervals.push_back(double(sent[i] - sent[i - 1]) / 1e6);
        char median[16] = "-";
        char p99[16] = "-";
        if (moving && !intervals.empty()) {
            std::snprintf(median, sizeof median, "%.1f", percentile(intervals, 0.5));
            std::snprintf(p99, sizeof p99, "%.1f", percentile(intervals, 0.99));
        }
        // The share of the screen a frame sent repaints, on average.
        const double sentShare = sent.empty() ? 0.0
                                              : double(sentPixels) / double(sent.size())
                                                    / (double(screen.width()) * screen.height());
        std::printf("%-38s %7.1f %7.1f %8.1f %7.1f %8.1f %9s %9s\n", state, 100 * gameShare,
                    100 * serverShare, rate(drawn, seconds), rate(sent, seconds), 100 * sentShare,
                    median, p99);
        std::fflush(stdout);
    }

    // The state's name in file names: the screen's size and the state's number.
    QString stateName(int number) const
    {
        return QStringLiteral("%1x%2-%3").arg(screen.width()).arg(screen.height()).arg(number);
    }

    // Starts `perf record` of the game with call graphs for the state measured.
    void startProfiler(QProcess& profiler)
    {
        const QString file = QDir(profiles).filePath(stateName(stateNumber) + ".data");
        profiler.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        profiler.start(QStringLiteral("perf"),
                       {"record", "-q", "--call-graph", "dwarf,16384", "-F", "997", "-o", file, "-p",
                        QString::number(game.processId())});
        if (!profiler.waitForStarted(10000))
            std::fprintf(stderr, "rest_bench: perf did not start\n");
        pause(300); // perf attaches
    }

    static void stopProfiler(QProcess& profiler)
    {
        if (profiler.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(profiler.processId()), SIGINT);
        profiler.waitForFinished(30000);
    }

    QString program;
    QSize screen;
    QString shots;
    QString profiles;
    int stateNumber = 0;
    XDisplayClient* xclient = nullptr;
    QTemporaryDir home;
    QString log;
    QProcess game;
    qint64 serverPid = 0;
    uint32_t window = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QString program = QDir(QCoreApplication::applicationDirPath()).filePath("../ostrel");
    QString shots;
    QString profiles;
    for (const QString& argument : QCoreApplication::arguments().mid(1)) {
        if (argument.startsWith(QLatin1String("--program=")))
            program = argument.mid(10);
        if (argument.startsWith(QLatin1String("--shots=")))
            shots = argument.mid(8);
        if (argument.startsWith(QLatin1String("--profiles=")))
            profiles = argument.mid(11);
    }
    std::printf("rest_bench: %s\n", qPrintable(QFileInfo(program).absoluteFilePath()));
    for (const QSize& screen : {QSize(1920, 1080), QSize(1280, 1024)})
        if (!RestRun(program, screen, shots, profiles).run())
            return 1;
    return 0;
}
