#include "app/UserSettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <optional>

#include "core/Feedback.h"
#include "macro/SafeFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glimtex {

const QString UserSettingsText::kSetAsideMessage =
    QStringLiteral("設定ファイル「%1」は%2ため「%3」に移し、既定の設定で始めます。");
const QString UserSettingsText::kTooLarge = QStringLiteral("1 MB を超えている");
const QString UserSettingsText::kUnreadable = QStringLiteral("読み取れない");
const QString UserSettingsText::kNotSettings = QStringLiteral("設定の形式ではない");
const QString UserSettingsText::kNotAFile = QStringLiteral("通常のファイルではない");
const QString UserSettingsText::kLinkRefusedMessage = QStringLiteral(
    "設定ファイル「%1」は通常のファイル以外を指すリンクのため使いません。既定の設定で始め、"
    "設定は保存しません。");
const QString UserSettingsText::kBusyMessage = QStringLiteral(
    "ほかの Glimtex が設定ファイル「%1」を書いているため、今回の設定は保存しませんでした。");
const QString UserSettingsText::kNotSavedMessage =
    QStringLiteral("設定ファイル「%1」に書き込めないため、今回の設定は保存しませんでした。");

namespace {

constexpr qint64 kMaxBytes = qint64{1024} * 1024;
// How long a run waits for another one writing the file at the same moment.
constexpr int kLockWaitMs = 2000;
constexpr int kLockPollMs = 20;

// What stands at the settings path, looked at without opening anything.
enum class Found { Missing, File, LinkToFile, OtherLink, NotAFile };

Found Look(const QString& path) {
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    if (::lstat(name.constData(), &info) != 0) return Found::Missing;
    if (S_ISREG(info.st_mode)) return Found::File;
    if (!S_ISLNK(info.st_mode)) return Found::NotAFile;
    struct stat target {};
    if (::stat(name.constData(), &target) == 0 && S_ISREG(target.st_mode)) return Found::LinkToFile;
    return Found::OtherLink;
}

// Only text may be a settings file: valid UTF-8 with no control characters but tabs and
// line ends. QSettings itself reads almost anything as some keys.
bool IsText(const QByteArray& bytes) {
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\r' && c != '\n') return false;
        if (u == 0x7F) return false;
    }
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

// The values of a settings file, read by QSettings from a private copy, so that its
// own locking never meets what lies beside the user's file; nothing when the bytes are
// no settings file.
std::optional<QVariantMap> Parse(const QByteArray& bytes) {
    if (!IsText(bytes)) return std::nullopt;
    QVariantMap values;
    if (bytes.isEmpty()) return values;
    const QTemporaryDir scratch;
    QFile copy(scratch.filePath(QStringLiteral("copy.conf")));
    if (!scratch.isValid() || !copy.open(QIODevice::WriteOnly) ||
        copy.write(bytes) != bytes.size()) {
        return values;  // nowhere to read it: the defaults, and the file stays
    }
    copy.close();
    const QSettings ini(copy.fileName(), QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) return std::nullopt;
    for (const QString& key : ini.allKeys()) values.insert(key, ini.value(key));
    return values;
}

// The values as QSettings writes its files; nothing when it could not.
std::optional<QByteArray> Serialize(const QVariantMap& values) {
    const QTemporaryDir scratch;
    if (!scratch.isValid()) return std::nullopt;
    const QString path = scratch.filePath(QStringLiteral("copy.conf"));
    {
        QSettings ini(path, QSettings::IniFormat);
        for (auto it = values.begin(); it != values.end(); ++it) ini.setValue(it.key(), it.value());
        ini.sync();
        if (ini.status() != QSettings::NoError) return std::nullopt;
    }
    QFile written(path);
    if (!written.exists()) return QByteArray();
    if (!written.open(QIODevice::ReadOnly)) return std::nullopt;
    return written.readAll();
}

// Holds the settings folder locked against other runs writing at the same moment.
class FolderLock {
  public:
    explicit FolderLock(const QString& folder)
        : fd_(::open(QFile::encodeName(folder).constData(),
                     O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)) {}
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // False when another run held it for the whole wait. A folder that cannot be
    // opened to lock is written without the lock: the rename still keeps it whole.
    bool Take() {
        if (fd_ < 0) return true;
        for (int waited = 0;; waited += kLockPollMs) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return true;
            if (errno != EWOULDBLOCK && errno != EINTR) return true;
            if (waited >= kLockWaitMs) return false;
            QThread::msleep(kLockPollMs);
        }
    }

  private:
    int fd_;
};

}  // namespace

UserSettingsFile::UserSettingsFile(QString path, Feedback& feedback)
    : path_(std::move(path)), feedback_(feedback) {}

QString UserSettingsFile::DefaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/glimtex/glimtex.conf");
}

void UserSettingsFile::Tell(const QString& notice) {
    if (told_) return;
    told_ = true;
    feedback_.ShowNotice(kNoticeTitle, notice);
}

void UserSettingsFile::Load() {
    values_.clear();
    changed_.clear();
    refused_ = false;
    const QString shown = QDir::toNativeSeparators(path_);
    QString reason;
    switch (Look(path_)) {
        case Found::Missing:
            return;
        case Found::OtherLink:
            refused_ = true;
            Tell(UserSettingsText::kLinkRefusedMessage.arg(shown));
            return;
        case Found::NotAFile:
            reason = UserSettingsText::kNotAFile;
            break;
        case Found::File:
        case Found::LinkToFile: {
            const SafeFile::ReadResult read =
                SafeFile::Read(path_, kMaxBytes, SafeFile::Links::Follow);
            if (read.status == SafeFile::Status::Ok) {
                if (const auto values = Parse(read.bytes)) {
                    values_ = *values;
                    return;
                }
                reason = UserSettingsText::kNotSettings;
            } else if (read.status == SafeFile::Status::Missing) {
                return;  // gone since it was looked at
            } else {
                reason = read.status == SafeFile::Status::TooLarge ? UserSettingsText::kTooLarge
                                                                   : UserSettingsText::kUnreadable;
            }
            break;
        }
    }
    // Set aside by its own name (a link, not what it leads to), over an older one.
    const QString aside = path_ + QStringLiteral(".bad");
    if (::rename(QFile::encodeName(path_).constData(), QFile::encodeName(aside).constData()) != 0) {
        refused_ = true;  // it stays, and is not written over
    }
    Tell(UserSettingsText::kSetAsideMessage.arg(shown, reason, QDir::toNativeSeparators(aside)));
}

void UserSettingsFile::SetValue(const QString& key, const QVariant& value) {
    if (values_.value(key) == value && values_.contains(key)) return;
    values_.insert(key, value);
    changed_.insert(key);
    Save();
}

void UserSettingsFile::Save() {
    if (refused_ || changed_.isEmpty()) return;
    const QString shown = QDir::toNativeSeparators(path_);
    const QString folder = QFileInfo(path_).absolutePath();
    if (!QDir().mkpath(folder)) {
        Tell(UserSettingsText::kNotSavedMessage.arg(shown));
        return;
    }
    FolderLock lock(folder);
    if (!lock.Take()) {
        Tell(UserSettingsText::kBusyMessage.arg(shown));
        return;
    }
    // What another run wrote since this one read keeps its place; only the values this
    // run changed are written over it.
    QString target = path_;
    QVariantMap merged;
    switch (Look(path_)) {
        case Found::LinkToFile:
            target = QFileInfo(path_).canonicalFilePath();
            [[fallthrough]];
        case Found::File:
            if (const SafeFile::ReadResult read =
                    SafeFile::Read(target, kMaxBytes, SafeFile::Links::Follow);
                read.status == SafeFile::Status::Ok) {
                merged = Parse(read.bytes).value_or(QVariantMap());
            }
            break;
        case Found::Missing:
            break;
        case Found::OtherLink:
        case Found::NotAFile:
            Tell(UserSettingsText::kNotSavedMessage.arg(shown));
            return;
    }
    for (const QString& key : changed_) merged.insert(key, values_.value(key));
    const std::optional<QByteArray> bytes = Serialize(merged);
    if (!bytes || SafeFile::Replace(target, *bytes) != SafeFile::Status::Ok) {
        Tell(UserSettingsText::kNotSavedMessage.arg(shown));
        return;
    }
    changed_.clear();
}

}  // namespace glimtex
