#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cctype>
#include <csignal>
#include <functional>

#include "app/UserSettingsFile.h"
#include "macro/SafeFile.h"
#include "macro/TextFile.h"
#include "support/FileBytes.h"
#include "support/RecordingFeedback.h"

#include <sys/resource.h>
#include <sys/stat.h>

namespace glimtex {
namespace {

// How a kind of file is written.
enum class Rule {
    Replace,    // a fresh file renamed over the old one, never through a link
    CreateNew,  // a fresh file that never takes the place of anything
    Append,     // added to the end of a working file, never through a link
    Followed,   // as Replace, but a link to a plain file is followed to it
};

// Every file Glimtex writes, where it is written and by which rule. A source file that
// writes a file must be named here, so a new kind of file cannot be written without a
// row and the faults below.
struct WrittenFile {
    const char* name;
    QStringList sources;  // under src/
    Rule rule;
};

const QList<WrittenFile>& WrittenFiles() {
    static const QList<WrittenFile> files{
        {"working files (Buf.df, MacroList.df, the macro being expanded)",
         {"macro/TextFile.cpp", "macro/WorkingFiles.cpp", "macro/MacroList.cpp",
          "macro/PreprocessPass.cpp"},
         Rule::Replace},
        {"the copy of an #INCLUDE file", {"macro/IncludeFiles.cpp"}, Rule::Replace},
        {"the working file a run adds to", {"macro/TextFile.cpp"}, Rule::Append},
        {"a saved macro", {"engine/UserMacros.cpp"}, Rule::CreateNew},
        {"a renamed macro and the registry Include/UserMacros",
         {"engine/UserMacros.cpp"},
         Rule::Replace},
        {"the marked block in the user's Default", {"engine/UserDefault.cpp"}, Rule::Replace},
        {"a bundled file copied into the user's folder",
         {"engine/ProgramFolderChoice.cpp"},
         Rule::CreateNew},
        {"the record of the bundled files", {"engine/ProgramFolderChoice.cpp"}, Rule::Replace},
        {"a picture", {"app/SavePictureState.cpp", "cli/PictureOutput.cpp"}, Rule::Replace},
        {"the user's settings file", {"app/UserSettingsFile.cpp"}, Rule::Followed},
    };
    return files;
}

QString SourceDir() { return QStringLiteral(GLIMTEX_TEST_SOURCE_DIR "/../src"); }

// Each source file under src/, by its path there, with its text.
QList<std::pair<QString, QString>> Sources() {
    QList<std::pair<QString, QString>> sources;
    QDirIterator it(SourceDir(), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly)) continue;
        sources.append({QDir(SourceDir()).relativeFilePath(file.fileName()),
                        QString::fromUtf8(file.readAll())});
    }
    return sources;
}

TEST(WrittenFiles, EverySourceThatWritesAFileHasARow) {
    const QRegularExpression writes(QStringLiteral(
        R"(SafeFile::(Replace|CreateNew|Append|Truncate)\(|TextFile::(WriteText|WriteLines|WriteBytes|AppendText|Truncate)\()"));
    QSet<QString> listed;
    for (const WrittenFile& file : WrittenFiles()) {
        for (const QString& source : file.sources) listed.insert(source);
    }
    QSet<QString> writing;
    for (const auto& [path, text] : Sources()) {
        if (path == QStringLiteral("macro/SafeFile.cpp")) continue;
        if (writes.match(text).hasMatch()) writing.insert(path);
    }
    for (const QString& path : writing) EXPECT_TRUE(listed.contains(path)) << path.toStdString();
    for (const QString& path : listed) {
        EXPECT_TRUE(writing.contains(path)) << "no longer writes: " << path.toStdString();
    }
}

// Files are written through SafeFile and nothing else: no Qt or C++ writer of its own
// that would follow a planted link or leave half a file.
TEST(WrittenFiles, NothingWritesAroundTheSafeLayer) {
    const QRegularExpression around(QStringLiteral(
        R"(QSaveFile|QSettings|std::ofstream|fopen\(|QFile::copy|QFile::rename|QIODevice::(WriteOnly|Append|ReadWrite))"));
    // What may use them, and why.
    const QMap<QString, QString> allowed{
        {"macro/SafeFile.cpp", "the safe layer itself"},
        {"app/UserSettingsFile.cpp", "QSettings on copies in a private temporary folder"},
        {"picture/Picture.cpp", "a buffer in memory"},
    };
    for (const auto& [path, text] : Sources()) {
        if (allowed.contains(path)) continue;
        const QRegularExpressionMatch match = around.match(text);
        EXPECT_FALSE(match.hasMatch())
            << path.toStdString() << ": " << match.captured().toStdString();
    }
}

using testing::FileBytes;

void Plant(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(testing::PlantFile(path, bytes));
}

// Writes by the file's rule; true when the system took it.
bool WriteByRule(Rule rule, const QString& path, const QByteArray& bytes) {
    switch (rule) {
        case Rule::Replace:
            return SafeFile::Replace(path, bytes) == SafeFile::Status::Ok;
        case Rule::CreateNew:
            return SafeFile::CreateNew(path, bytes) == SafeFile::Status::Ok;
        case Rule::Append:
            return SafeFile::Append(path, bytes) == SafeFile::Status::Ok;
        case Rule::Followed: {
            RecordingFeedback feedback;
            UserSettingsFile settings(path, feedback);
            settings.Load();
            settings.SetValue(QStringLiteral("Test/value"), QString::fromLatin1(bytes));
            UserSettingsFile next(path, feedback);
            next.Load();
            return next.Value(QStringLiteral("Test/value")).toString() ==
                   QString::fromLatin1(bytes);
        }
    }
    return false;
}

// A disk with no room left: the process may write no more than a few bytes to a file.
class FullDisk {
  public:
    FullDisk() {
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit full = previous_;
        full.rlim_cur = 64;
        ::setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    rlimit previous_{};
    void (*previousSignal_)(int) = nullptr;
};

// A file of the user's outside the folder, which a planted link leads to.
const QByteArray kOutsideBytes = "[Kept]\nvalue=the user's own bytes\n";

class WrittenFileFaults : public ::testing::TestWithParam<WrittenFile> {
  protected:
    QTemporaryDir root;
    QString Path() const { return root.filePath(QStringLiteral("folder/file")); }
    QString Outside() const { return root.filePath(QStringLiteral("outside")); }
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("folder"))));
        Plant(Outside(), kOutsideBytes);
    }
    bool NoFreshFilesLeft() const {
        return QDir(root.filePath(QStringLiteral("folder"))).entryList({"*.tmp*"}).isEmpty();
    }
};

TEST_P(WrittenFileFaults, ALinkPlantedInItsPlace) {
    const Rule rule = GetParam().rule;
    ASSERT_TRUE(QFile::link(Outside(), Path()));
    const bool written = WriteByRule(rule, Path(), "new bytes");
    EXPECT_TRUE(QFileInfo(Path()).isSymLink());
    if (rule == Rule::Followed) {
        // A settings file kept elsewhere through a link is written where it lies.
        EXPECT_TRUE(written);
        EXPECT_TRUE(FileBytes(Outside()).contains("new bytes"));
    } else {
        EXPECT_FALSE(written);
        EXPECT_EQ(FileBytes(Outside()), kOutsideBytes);
    }
    EXPECT_TRUE(NoFreshFilesLeft());
}

TEST_P(WrittenFileFaults, ALinkToADevice) {
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), Path()));
    EXPECT_FALSE(WriteByRule(GetParam().rule, Path(), "new bytes"));
    struct stat info {};
    ASSERT_EQ(::stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_EQ(QFileInfo(Path()).symLinkTarget(), QStringLiteral("/dev/null"));
}

TEST_P(WrittenFileFaults, AFifoInItsPlaceNeverBlocks) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path()).constData(), 0600), 0);
    const Rule rule = GetParam().rule;
    const bool written = WriteByRule(rule, Path(), "new bytes");
    // The settings file sets a FIFO aside and starts a new file; the others leave it.
    EXPECT_EQ(written, rule == Rule::Followed);
    if (rule != Rule::Followed) {
        struct stat info {};
        ASSERT_EQ(::lstat(QFile::encodeName(Path()).constData(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode));
    }
}

TEST_P(WrittenFileFaults, AFullDiskLeavesTheOldFileWhole) {
    const Rule rule = GetParam().rule;
    const QByteArray old = rule == Rule::Followed ? "[Test]\nvalue=old\n" : "old bytes\n";
    if (rule != Rule::CreateNew) Plant(Path(), old);
    {
        const FullDisk full;
        EXPECT_FALSE(WriteByRule(rule, Path(), QByteArray(4096, 'x')));
    }
    if (rule == Rule::CreateNew) {
        EXPECT_FALSE(QFileInfo::exists(Path()));
    } else if (rule == Rule::Append) {
        EXPECT_TRUE(FileBytes(Path()).startsWith(old));
    } else {
        EXPECT_EQ(FileBytes(Path()), old);
    }
    EXPECT_TRUE(NoFreshFilesLeft());
}

// A new name never takes another file's place; a file of its own is replaced whole
// (or added to, for the working file a run adds to).
TEST_P(WrittenFileFaults, AFileAlreadyThere) {
    const Rule rule = GetParam().rule;
    const QByteArray old = "[Test]\nvalue=old\n";
    Plant(Path(), old);
    const bool written = WriteByRule(rule, Path(), "new");
    EXPECT_EQ(written, rule != Rule::CreateNew);
    const QByteArray now = FileBytes(Path());
    switch (rule) {
        case Rule::CreateNew:
            EXPECT_EQ(now, old);
            break;
        case Rule::Append:
            EXPECT_EQ(now, old + "new");
            break;
        case Rule::Replace:
            EXPECT_EQ(now, QByteArray("new"));
            break;
        case Rule::Followed:
            EXPECT_TRUE(now.contains("value=new"));
            break;
    }
    EXPECT_TRUE(NoFreshFilesLeft());
}

INSTANTIATE_TEST_SUITE_P(EveryFile, WrittenFileFaults, ::testing::ValuesIn(WrittenFiles()),
                         [](const auto& written) {
                             std::string name;
                             for (const char c : std::string(written.param.name)) {
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             }
                             return name;
                         });

}  // namespace
}  // namespace glimtex
