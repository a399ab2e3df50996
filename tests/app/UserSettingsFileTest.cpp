/*
 * Tests how the settings file behaves when odd things sit at or beside its path before the start,
 * and when runs save at the same time. Each planted case follows one path. It plants into a fresh
 * folder, loads, compares the notice with the case's text, and sets one value twice. A second
 * instance then loads from disk as the next start would, and the case's own check looks at what
 * was left. Two plain tests cover the two timing cases: a lock held past the wait, and eight
 * threads saving at once.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>
#include <thread>
#include <vector>

#include "app/UserSettingsFile.h"
#include "support/FileBytes.h"
#include "support/RecordingFeedback.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glimtex {
namespace {

using testing::FileBytes;

// ASSERT_TRUE fails the running test when PlantFile cannot plant the bytes, so a case never goes
// on with a half-made setup.
void Write(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(testing::PlantFile(path, bytes));
}

// lstat does not follow links, so a link that points at a FIFO does not count; only a FIFO lying
// at the path itself does.
bool IsFifo(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// One planted case: what lies at or beside the settings file before the start, what
// the start tells, and whether this run's settings reach the disk.
struct PlantedCase {
    // Used as the test's name suffix by INSTANTIATE_TEST_SUITE_P, so it must hold only letters,
    // digits and underscores.
    const char* name;
    // Runs after the settings folder has been created, so a case that wants no folder has to
    // remove it.
    std::function<void(const QString& folder, const QString& path)> plant;
    // What the start tells, before %1 (the file) and %2 (its set-aside name) are put in;
    // nothing to tell when null. Read when the test runs, after the texts exist.
    QString (*notice)();
    bool savedValues;  // the value set in this run is read back by the next start
    // May be null; runs last, after both instances have loaded.
    std::function<void(const QString& folder, const QString& path)> check;
    // Permissions do not stop the superuser, who reads and writes anything.
    bool needsPermissions = false;
};

// Every case gets its own temporary root: the folder is root/config/glimtex and the file is
// glimtex.conf inside it.
class SettingsFileCases : public ::testing::TestWithParam<PlantedCase> {
  protected:
    QTemporaryDir root;
    QString Folder() const { return root.filePath(QStringLiteral("config/glimtex")); }
    QString Path() const { return Folder() + QStringLiteral("/glimtex.conf"); }
};

// Fills in only the reason. The message's markers are replaced in order: the first stays %1, the
// second takes kReason, and the third becomes %2. This leaves %1 for the file and %2 for its
// set-aside name, which the test fills once the path is known.
template <const QString& kReason>
QString SetAside() {
    return UserSettingsText::kSetAsideMessage.arg(QStringLiteral("%1"), kReason,
                                                  QStringLiteral("%2"));
}

// This notice has only the %1 marker, for the file.
QString LinkRefused() { return UserSettingsText::kLinkRefusedMessage; }

const PlantedCase kCases[] = {
    {"Missing", [](const QString&, const QString&) {}, nullptr, true, nullptr},
    {"MissingFolder",
     [](const QString& folder, const QString&) { QDir(folder).removeRecursively(); }, nullptr, true,
     nullptr},
    {"Fifo",
     [](const QString&, const QString& path) {
         ::mkfifo(QFile::encodeName(path).constData(), 0600);
     },
     SetAside<UserSettingsText::kNotAFile>, true,
     [](const QString&, const QString& path) { EXPECT_TRUE(IsFifo(path + ".bad")); }},
    {"TwoHundredMegabytes",
     [](const QString&, const QString& path) {
         // Creating the file here leaves it empty, and resize then makes it exactly 200 × 1024 ×
         // 1024 = 209,715,200 bytes; qint64 is the type resize takes.
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         ASSERT_TRUE(file.resize(qint64{200} * 1024 * 1024));
     },
     SetAside<UserSettingsText::kTooLarge>, true,
     [](const QString&, const QString& path) {
         // The set-aside file still has the full size, so the large file was moved aside whole
         // rather than cut down.
         EXPECT_EQ(QFileInfo(path + ".bad").size(), qint64{200} * 1024 * 1024);
     }},
    {"BinaryGarbage",
     [](const QString&, const QString& path) {
         // The literal is split after \x7f because a hex escape would otherwise swallow the E that
         // follows. The explicit length of 20 keeps the embedded NULs: 19 written bytes plus the
         // literal's closing NUL.
         Write(path, QByteArray("\x7f"
                                "ELF\x02\x01\x01\0\0\0garbage\xff\xfe",
                                20));
     },
     SetAside<UserSettingsText::kNotSettings>, true, nullptr},
    {"LockIsAFolder",
     [](const QString& folder, const QString&) { QDir(folder).mkdir("glimtex.conf.lock"); },
     nullptr, true,
     [](const QString& folder, const QString&) {
         // A folder in the lock's place is left where it is, and the case still saves (savedValues
         // is true).
         EXPECT_TRUE(QFileInfo(folder + "/glimtex.conf.lock").isDir());
     }},
    {"LockIsAFifo",
     [](const QString& folder, const QString&) {
         ::mkfifo(QFile::encodeName(folder + "/glimtex.conf.lock").constData(), 0600);
     },
     nullptr, true,
     [](const QString& folder, const QString&) {
         // The FIFO at the lock's name is still a FIFO afterwards, and the values were still
         // saved.
         EXPECT_TRUE(IsFifo(folder + "/glimtex.conf.lock"));
     }},
    {"LockUnreadable",
     [](const QString& folder, const QString&) {
         // The lock file is made unreadable with mode 0; loading and saving go on without a
         // notice.
         Write(folder + "/glimtex.conf.lock", "12345\n");
         ::chmod(QFile::encodeName(folder + "/glimtex.conf.lock").constData(), 0);
     },
     nullptr, true, nullptr},
    {"LinkToAFile",
     [](const QString& folder, const QString& path) {
         // The link points two levels up, out of the config folder, to a file that already holds a
         // key of its own.
         QDir(folder).mkpath("../../dotfiles");
         Write(folder + "/../../dotfiles/glimtex.conf", "[Kept]\nvalue=mine\n");
         QFile::link(folder + "/../../dotfiles/glimtex.conf", path);
     },
     nullptr, true,
     [](const QString& folder, const QString& path) {
         // After the save the path is still a link. The target kept its own key and gained the
         // point, and no *.tmp* file is left in the target's folder.
         EXPECT_TRUE(QFileInfo(path).isSymLink());
         const QString target = folder + "/../../dotfiles/glimtex.conf";
         const QSettings kept(target, QSettings::IniFormat);
         EXPECT_EQ(kept.value("Kept/value").toString(), QStringLiteral("mine"));
         EXPECT_EQ(kept.value("Test/point").toPoint(), QPoint(12, 34));
         EXPECT_TRUE(QDir(folder + "/../../dotfiles").entryList({"*.tmp*"}).isEmpty());
     }},
    {"LinkToADevice", [](const QString&, const QString& path) { QFile::link("/dev/null", path); },
     LinkRefused, false,
     [](const QString&, const QString& path) {
         // The link still points at /dev/null, which is still a character device, so nothing
         // replaced or wrote through it.
         EXPECT_EQ(QFileInfo(path).symLinkTarget(), QStringLiteral("/dev/null"));
         struct stat info {};
         ASSERT_EQ(::stat("/dev/null", &info), 0);
         EXPECT_TRUE(S_ISCHR(info.st_mode));
     }},
    {"LinkToAFifo",
     [](const QString& folder, const QString& path) {
         ::mkfifo(QFile::encodeName(folder + "/pipe").constData(), 0600);
         // A link to a FIFO is refused in the same way, and the pipe stays a FIFO.
         QFile::link(folder + "/pipe", path);
     },
     LinkRefused, false,
     [](const QString& folder, const QString&) { EXPECT_TRUE(IsFifo(folder + "/pipe")); }},
    {"LinkToAFolder",
     [](const QString& folder, const QString& path) {
         // A link to a folder is refused too; the check confirms that nothing was written into the
         // folder.
         QDir(folder).mkdir("elsewhere");
         QFile::link(folder + "/elsewhere", path);
     },
     LinkRefused, false,
     [](const QString& folder, const QString&) {
         EXPECT_TRUE(QDir(folder + "/elsewhere").isEmpty());
     }},
    {"Unreadable",
     [](const QString&, const QString& path) {
         // Mode 0 makes the settings unreadable. needsPermissions is set, because a superuser
         // would read the file anyway.
         Write(path, "[Page]\ncolor=#112233\n");
         ::chmod(QFile::encodeName(path).constData(), 0);
     },
     SetAside<UserSettingsText::kUnreadable>, true, nullptr, true},
    {"FolderNotWritable",
     [](const QString& folder, const QString&) {
         ::chmod(QFile::encodeName(folder).constData(), 0555);
     },
     nullptr, false,
     [](const QString& folder, const QString&) {
         ::chmod(QFile::encodeName(folder).constData(), 0755);
         // The mode is restored to 0755 before looking inside. The folder is still empty: no
         // settings, lock or temporary file was made in it.
         EXPECT_TRUE(QDir(folder).isEmpty());
     },
     true},
    {"FolderIsAFile",
     [](const QString& folder, const QString&) {
         // The folder's path now holds a plain file, so nothing can be created below it; the check
         // confirms that the file's bytes are unchanged.
         QDir(folder).removeRecursively();
         Write(folder, "not a folder");
     },
     nullptr, false,
     [](const QString& folder, const QString&) {
         EXPECT_EQ(FileBytes(folder), QByteArray("not a folder"));
     }},
};

TEST_P(SettingsFileCases, NeverHangsOrHarmsAndSaysSo) {
    const PlantedCase& planted = GetParam();
    // Permission cases are skipped for the superuser, whose reads and writes are not stopped by
    // mode bits.
    if (planted.needsPermissions && ::geteuid() == 0) GTEST_SKIP() << "run as the superuser";
    ASSERT_TRUE(QDir().mkpath(Folder()));
    planted.plant(Folder(), Path());
    // The notice shows the path with native separators, so the expected text is built the same
    // way.
    const QString shown = QDir::toNativeSeparators(Path());
    const QString notice = planted.notice ? planted.notice() : QString();
    // A template with %2 gets the path and path.bad, as Fifo does. A template with only %1 gets
    // the path alone. A null notice expects nothing.
    const QString expectedNotice =
        notice.contains(QStringLiteral("%2"))
            ? notice.arg(shown, QDir::toNativeSeparators(Path() + ".bad"))
            : (notice.isEmpty() ? QString() : notice.arg(shown));

    RecordingFeedback feedback;
    UserSettingsFile settings(Path(), feedback);
    settings.Load();
    // No planted case holds Test/point, so the first load never finds it.
    EXPECT_FALSE(settings.Value(QStringLiteral("Test/point")).isValid());
    ASSERT_EQ(feedback.notices.size(), expectedNotice.isEmpty() ? 0 : 1);
    if (!expectedNotice.isEmpty()) {
        EXPECT_EQ(feedback.notices[0].text, expectedNotice);
    }

    // Setting the value twice makes a failing save try twice. toldAtSave subtracts the start's
    // notice, and EXPECT_LE(toldAtSave, 1) shows that at most one more notice was raised for both
    // tries.
    settings.SetValue(QStringLiteral("Test/point"), QPoint(12, 34));
    settings.SetValue(QStringLiteral("Test/point"), QPoint(12, 34));
    // A run that cannot save says so once, however often it tries.
    const qsizetype toldAtSave = feedback.notices.size() - (expectedNotice.isEmpty() ? 0 : 1);
    EXPECT_LE(toldAtSave, 1);

    RecordingFeedback nextFeedback;
    // A separate instance reads from disk, standing for the next start of the program.
    UserSettingsFile next(Path(), nextFeedback);
    next.Load();
    if (planted.savedValues) {
        EXPECT_EQ(next.Value(QStringLiteral("Test/point")).toPoint(), QPoint(12, 34));
        // When saving worked, the next start raises no notice, even where a set-aside file or an
        // odd lock is still lying there.
        EXPECT_TRUE(nextFeedback.notices.isEmpty());
    } else {
        EXPECT_FALSE(next.Value(QStringLiteral("Test/point")).isValid());
    }
    if (planted.check) planted.check(Folder(), Path());
}

// The lambda turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(Planted, SettingsFileCases, ::testing::ValuesIn(kCases),
                         [](const auto& planted) { return std::string(planted.param.name); });

// Another run holding the file for longer than the wait: this run's values are not
// saved, and it says so once.
TEST(SettingsFile, ABusyFileIsLeftAfterTheWait) {
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("glimtex"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // An exclusive flock on the folder's own descriptor, held by this test, is what the settings
    // file finds busy. It is released only after SetValue, so both Load and the save run into it.
    const int held = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    RecordingFeedback feedback;
    UserSettingsFile settings(folder + QStringLiteral("/glimtex.conf"), feedback);
    settings.Load();
    settings.SetValue(QStringLiteral("Page/color"), QStringLiteral("#000000"));
    ::close(held);
    // A single busy notice covers both the load and the save.
    ASSERT_EQ(feedback.notices.size(), 1);
    EXPECT_EQ(feedback.notices[0].text,
              UserSettingsText::kBusyMessage.arg(QDir::toNativeSeparators(settings.Path())));
    // No settings file was created, so nothing was saved while the lock was held.
    EXPECT_FALSE(QFileInfo::exists(settings.Path()));
}

// Runs closing at the same moment each write their values over what the others wrote:
// the file is whole at the end, with every run's own key.
TEST(SettingsFile, RunsSavingAtOnceLeaveAWholeFile) {
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("glimtex/glimtex.conf"));
    constexpr int kRuns = 8;
    std::vector<std::thread> runs;
    for (int run = 0; run < kRuns; ++run) {
        // path is captured by reference, which holds because every thread is joined before the
        // test returns; run is captured by value, so each thread keeps its own number.
        runs.emplace_back([&path, run] {
            RecordingFeedback feedback;
            UserSettingsFile settings(path, feedback);
            settings.Load();
            // Each run writes its key five times with 0 to 4, so the last value it wrote is 4.
            for (int k = 0; k < 5; ++k) {
                settings.SetValue(QStringLiteral("Run%1/value").arg(run), k);
            }
        });
    }
    for (std::thread& run : runs) run.join();
    RecordingFeedback feedback;
    UserSettingsFile after(path, feedback);
    after.Load();
    EXPECT_TRUE(feedback.notices.isEmpty());
    for (int run = 0; run < kRuns; ++run) {
        // Every run's key reads 4, so each save kept the keys the other runs had written before
        // it.
        EXPECT_EQ(after.Value(QStringLiteral("Run%1/value").arg(run)).toInt(), 4) << run;
    }
    // No temporary file is left beside the settings file after all eight runs have saved.
    EXPECT_TRUE(QDir(QFileInfo(path).path()).entryList({"*.tmp*"}).isEmpty());
}

}  // namespace
}  // namespace glimtex
