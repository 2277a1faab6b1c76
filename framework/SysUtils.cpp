#include "SysUtils.h"

#include "Exceptions.h"
#include "Files.h"

#include <QCoreApplication>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <limits>
#include <random>
#include <thread>
#include <vector>

int StrToInt(const QString& text)
{
    int i = 0;
    const bool negative = !text.isEmpty() && text[0] == QLatin1Char('-');
    if (!text.isEmpty() && (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')))
        ++i;
    long long value = 0;
    bool digits = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            digits = false;
            break;
        }
        digits = true;
        value = value * 10 + (c.unicode() - '0');
        // One past the largest int is let through so that "-2147483648" can be parsed; without its
        // minus sign the check after the loop rejects it. Stopping here also keeps a long run of
        // digits from overflowing value.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) {
            digits = false;
            break;
        }
    }
    if (negative)
        value = -value;
    // digits is still false for an empty text or a lone sign, so both throw.
    if (!digits || value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        throw EConvertError(QStringLiteral("\"%1\" não é um número inteiro válido").arg(Excerpt(text)));
    return static_cast<int>(value);
}

QString Excerpt(const QString& text, int maxChars)
{
    if (text.size() <= maxChars)
        return text;
    // One place is kept for the ellipsis, and a surrogate pair at the cut is dropped whole rather
    // than split.
    qsizetype keep = std::max(0, maxChars - 1);
    if (keep > 0 && text[keep - 1].isHighSurrogate() && text[keep].isLowSurrogate())
        --keep;
    return text.left(keep) + QChar(0x2026);
}

namespace {
std::mt19937_64& Engine()
{
    // The fixed seed makes Random repeat the same sequence in each run until Randomize is called.
    static std::mt19937_64 engine(5489u);
    return engine;
}
std::optional<std::uint64_t>& PinnedSeed()
{
    static std::optional<std::uint64_t> seed;
    return seed;
}
} // namespace

int Random(int range)
{
    if (range <= 0)
        return 0;
    std::uniform_int_distribution<int> dist(0, range - 1);
    return dist(Engine());
}

void Randomize()
{
    if (PinnedSeed()) {
        Engine().seed(*PinnedSeed());
        // Each reseed moves the pin on, so two deals in one test differ but repeat run to run.
        *PinnedSeed() += 1;
        return;
    }
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    Engine().seed(static_cast<std::uint64_t>(now) ^ std::random_device {}());
}

void SetRandomizeSeedForTesting(std::optional<std::uint64_t> seed)
{
    PinnedSeed() = seed;
}

namespace {
TSleepHook& SleepHook()
{
    static TSleepHook hook;
    return hook;
}
} // namespace

void Sleep(unsigned milliseconds)
{
    if (SleepHook()) {
        SleepHook()(milliseconds);
        return;
    }
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

TSleepHook SetSleepHook(TSleepHook hook)
{
    TSleepHook old = std::move(SleepHook());
    SleepHook() = std::move(hook);
    return old;
}

namespace {
std::optional<QStringList>& TestCommandLine()
{
    static std::optional<QStringList> line;
    return line;
}
std::optional<QStringList>& NativeCommandLine()
{
    static std::optional<QStringList> line;
    return line;
}
QStringList CommandLine()
{
    if (TestCommandLine())
        return *TestCommandLine();
    return NativeCommandLine() ? *NativeCommandLine() : QCoreApplication::arguments();
}
} // namespace

void SetCommandLine(int argc, const char* const* argv)
{
    QStringList line;
    for (int i = 0; i < argc && argv[i]; ++i)
        line << FileNameFromNative(QByteArray(argv[i]));
    NativeCommandLine() = std::move(line);
}

int ParamCount()
{
    return std::max<int>(0, static_cast<int>(CommandLine().size()) - 1);
}

QString ParamStr(int index)
{
    const QStringList line = CommandLine();
    if (index == 0)
        return QCoreApplication::applicationFilePath();
    return index > 0 && index < line.size() ? line[index] : QString();
}

void SetCommandLineForTesting(std::optional<QStringList> arguments)
{
    TestCommandLine() = std::move(arguments);
}

namespace {
std::vector<QProcess*>& Running()
{
    static std::vector<QProcess*> running;
    return running;
}

void Ended(QProcess* p)
{
    std::erase(Running(), p);
    p->deleteLater();
}

// Qt kills a program whose process object is destroyed, and says so on standard error; the
// objects of the programs let go are therefore never destroyed, not even with the
// application, and each program finishes on its own, after the game if need be. The list
// is never freed, so a leak checker finds them still held.
void LetGo(QProcess* p)
{
    std::erase(Running(), p);
    QObject::disconnect(p, nullptr, p, nullptr);
    p->setParent(nullptr);
    static auto* letGo = new std::vector<QProcess*>;
    letGo->push_back(p);
}
} // namespace

void StartProgram(const QString& path, const QStringList& arguments)
{
    auto* p = new QProcess(QCoreApplication::instance());
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Nothing ties the program to the game's pipes, so that it can outlive the game.
    p->setStandardInputFile(QProcess::nullDevice());
    p->setStandardOutputFile(QProcess::nullDevice());
    Running().push_back(p);
    // Once, whether it ended or never started; the process object goes with it.
    QObject::connect(p, &QProcess::finished, p, [p] { Ended(p); });
    QObject::connect(p, &QProcess::errorOccurred, p, [p](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            Ended(p);
    });
    p->start(path, arguments);
}

int ProgramsRunning()
{
    return static_cast<int>(Running().size());
}

void FinishPrograms(int milliseconds)
{
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!Running().empty()) {
        QProcess* p = Running().front();
        const auto left = duration_cast<std::chrono::milliseconds>(deadline - steady_clock::now()).count();
        if (left > 0)
            p->waitForFinished(static_cast<int>(left));
        // Its finished signal, if it came, has taken it off the list already.
        if (std::find(Running().begin(), Running().end(), p) == Running().end())
            continue;
        if (p->state() == QProcess::NotRunning)
            Ended(p);
        else
            LetGo(p);
    }
}
