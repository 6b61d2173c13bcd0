#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(content), content.size());
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

TEST(UserDefaults, FileKeepsTypesAcrossReload)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("farrowby/defaults.json");
    {
        FileUserDefaults defaults(path);
        defaults.setBool("flag", true);
        defaults.setValue("count", qint64(1179648));
        defaults.setValue("ratio", 0.25);
        defaults.setValue("one", QJsonArray{"Word Counter"});
        defaults.setString("text", "⇧⌘W");
        defaults.setData("bytes", QByteArray("\x00\xff{}", 4));
    }
    FileUserDefaults reloaded(path);
    EXPECT_EQ(reloaded.boolValue("flag"), true);
    EXPECT_EQ(reloaded.value("count").toInteger(), 1179648);
    EXPECT_EQ(reloaded.value("ratio").toDouble(), 0.25);
    // A one-name list comes back as a list, not as a text.
    ASSERT_TRUE(reloaded.value("one").isArray());
    EXPECT_EQ(reloaded.value("one").toArray().first().toString(), "Word Counter");
    EXPECT_EQ(reloaded.stringValue("text"), "⇧⌘W");
    EXPECT_EQ(reloaded.dataValue("bytes"), QByteArray("\x00\xff{}", 4));
    EXPECT_FALSE(reloaded.dataValue("text").has_value());
    EXPECT_FALSE(reloaded.boolValue("count").has_value());
    EXPECT_FALSE(reloaded.contains("missing"));
}

TEST(UserDefaults, CorruptFileIsSetAsideAndStoreStartsEmpty)
{
    for (const QByteArray& content : {QByteArray("{\"favoriteNames\": [\"Wor"), QByteArray("[1,2]")}) {
        QTemporaryDir dir;
        const QString path = dir.filePath("defaults.json");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        FileUserDefaults defaults(path);
        EXPECT_TRUE(defaults.snapshot().isEmpty());
        QFile aside(path + ".corrupt");
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        EXPECT_EQ(aside.readAll(), content);
        defaults.setBool("hasCompletedOnboarding", true);
        EXPECT_EQ(FileUserDefaults(path).boolValue("hasCompletedOnboarding"), true);
    }
}

TEST(UserDefaults, RegisteredDefaultsAreReadButNeverStored)
{
    MemoryUserDefaults defaults;
    defaults.registerDefaults({{"auto", true}});
    EXPECT_EQ(defaults.boolValue("auto"), true);
    EXPECT_FALSE(defaults.contains("auto"));
    defaults.setBool("auto", false);
    EXPECT_EQ(defaults.boolValue("auto"), false);
    defaults.remove("auto");
    EXPECT_EQ(defaults.boolValue("auto"), true);
}

TEST(UserDefaults, EveryCorruptFileSetAsideIsKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("defaults.json");
    const QByteArray contents[] = {"{broken", "[2]", "not json"};
    for (const QByteArray& content : contents) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        FileUserDefaults defaults(path);
    }
    const QString asides[] = {path + ".corrupt", path + ".corrupt.1", path + ".corrupt.2"};
    for (int i = 0; i < 3; ++i) {
        QFile aside(asides[i]);
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly)) << asides[i].toStdString();
        EXPECT_EQ(aside.readAll(), contents[i]);
    }
}

TEST(UserDefaults, AFailedWriteIsReportedOnceKeptInMemoryAndCaughtUpLater)
{
    QTemporaryDir dir;
    // A file where the folder should be: the folder cannot be made, whoever runs the test.
    const QString folder = dir.filePath("farrowby");
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = folder + "/defaults.json";

    FileUserDefaults defaults(path);
    QStringList reports;
    QObject::connect(&defaults, &UserDefaults::writeFailed,
                     [&](const QString& file, const QString& reason) { reports << file + ": " + reason; });
    defaults.setBool("first", true);
    defaults.setBool("second", true);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports.first().startsWith(path));
    EXPECT_EQ(defaults.boolValue("first"), true);
    EXPECT_EQ(defaults.boolValue("second"), true);

    ASSERT_TRUE(QFile::remove(folder));
    defaults.setBool("third", true);
    FileUserDefaults reloaded(path);
    EXPECT_EQ(reloaded.boolValue("first"), true);
    EXPECT_EQ(reloaded.boolValue("second"), true);
    EXPECT_EQ(reloaded.boolValue("third"), true);
    EXPECT_EQ(reports.size(), 1);
}

TEST(UserDefaults, ARelativeConfigHomeIsIgnored)
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(FileUserDefaults::defaultPath(), QDir::homePath() + "/.config/farrowby/defaults.json");
    qputenv("XDG_CONFIG_HOME", "/absolute/config");
    EXPECT_EQ(FileUserDefaults::defaultPath(), "/absolute/config/farrowby/defaults.json");
    qputenv("XDG_CONFIG_HOME", saved);
}

// A file that is there but cannot be read still holds the user's preferences: it is kept as it is,
// never written over while the program runs on its defaults, and the reason is given for the user.
TEST(UserDefaults, AFileThatCannotBeReadIsKeptAndNeverWrittenOver)
{
    const QByteArray stored = "{\"hasCompletedOnboarding\": true, \"launchAtLogin\": false}";
    struct Case {
        const char* name;
        bool unprivileged;
        std::function<void(const QString& path)> prepare;
    };
    const Case cases[] = {
        // Permissions deny it (the test drops root's privileges to see that as a user does).
        {"no permission", true, [&](const QString& path) {
             writeFile(path, stored);
             ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
         }},
        // The disk answers with an I/O error: reading this process's memory at offset 0 does that.
        {"I/O error", false, [](const QString& path) { ASSERT_TRUE(QFile::link("/proc/self/mem", path)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        // Open to the unprivileged child, so only the file's own mode stands in its way.
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
        const QString path = dir.filePath("defaults.json");
        c.prepare(path);
        const int result = testing_support::runInChild([&] {
            FileUserDefaults defaults(path);
            const auto& problem = defaults.loadProblem();
            if (!problem || problem->kind != UserDefaults::LoadProblem::Kind::unreadable)
                return 1;
            if (problem->file != path || problem->reason.isEmpty() || defaults.savesChanges())
                return 2;
            int failures = 0;
            QObject::connect(&defaults, &UserDefaults::writeFailed, [&] { ++failures; });
            defaults.setBool("launchAtLogin", true);
            defaults.setBool("hasCompletedOnboarding", true);
            // The change holds for this run, and is not a failure to tell about again and again.
            return defaults.boolValue("launchAtLogin") == true && failures == 0 ? 0 : 3;
        }, {.unprivileged = c.unprivileged});
        EXPECT_EQ(result, 0);
        EXPECT_EQ(entriesOf(dir.path()), QStringList{"defaults.json"});
        if (c.unprivileged) {
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), stored);
        } else {
            EXPECT_EQ(QFileInfo(path).symLinkTarget(), "/proc/self/mem");
        }
    }
}

// What is not an ordinary file of a sensible size is refused at once, without waiting on it or reading
// it whole: it is set aside under a name that says why, the user is told, and the program starts on
// its defaults and saves again.
TEST(UserDefaults, AFileThatIsNoSettingsFileIsSetAsideAtOnce)
{
    struct Case {
        const char* name;
        std::function<void(const QString& path)> prepare;
        const char* asideSuffix;
    };
    const Case cases[] = {
        {"named pipe", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
         ".not-a-file"},
        {"endless device", [](const QString& path) { ASSERT_TRUE(QFile::link("/dev/zero", path)); }, ".not-a-file"},
        {"folder", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); }, ".not-a-file"},
        // A socket cannot be opened at all; through a link that is no reason to keep it as unreadable.
        {"link to a socket", [](const QString& path) {
             const QString socket = path + ".socket";
             const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const QByteArray native = QFile::encodeName(socket);
             ASSERT_LT(native.size(), qsizetype(sizeof address.sun_path));
             std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
             ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
             ASSERT_TRUE(QFile::link(socket, path));
         }, ".not-a-file"},
        // Well-formed, but far beyond any real preferences.
        {"too large", [](const QString& path) {
             writeFile(path, "{\"theme\": \"Light\"}" + QByteArray(FileUserDefaults::maximumFileBytes, ' '));
         }, ".too-large"},
        {"damaged", [](const QString& path) { writeFile(path, "{\"theme\": \"Li"); }, ".corrupt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("defaults.json");
        c.prepare(path);
        const QString aside = path + QString::fromLatin1(c.asideSuffix);
        // Waiting on the file (a pipe without a writer) or reading it whole (an endless device) would
        // never end: the child is then stopped and the test fails.
        const int result = testing_support::runInChild([&] {
            FileUserDefaults defaults(path);
            const auto& problem = defaults.loadProblem();
            if (!problem || problem->kind != UserDefaults::LoadProblem::Kind::setAside)
                return 2;
            if (problem->setAsidePath != aside || problem->reason.isEmpty() || !defaults.snapshot().isEmpty())
                return 3;
            defaults.setBool("hasCompletedOnboarding", true);
            return 0;
        });
        // What stalled the child would stall this process too.
        ASSERT_EQ(result, 0);
        EXPECT_TRUE(QFileInfo(aside).exists() || QFileInfo(aside).isSymLink());
        EXPECT_TRUE(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
        EXPECT_EQ(FileUserDefaults(path).boolValue("hasCompletedOnboarding"), true);
    }
}
