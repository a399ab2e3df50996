#pragma once

#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace glimtex {

class Feedback;

// The notices about the settings file.
namespace UserSettingsText {
// %1 the file, %2 one of the reasons below, %3 the name it was moved to.
extern const QString kSetAsideMessage;
extern const QString kTooLarge;
extern const QString kUnreadable;
extern const QString kNotSettings;
extern const QString kNotAFile;
extern const QString kLinkRefusedMessage;
extern const QString kBusyMessage;
extern const QString kNotSavedMessage;
}  // namespace UserSettingsText

// The user's own settings file (glimtex/glimtex.conf in the configuration folder):
// where the main window stands, the page colour, the folder of the last picture, the
// output window's size and wrapping. It is read once and kept in memory; a changed
// value is written back at once.
//
// Nothing planted there can freeze the program or be overwritten through it:
// - a FIFO or a device is never opened, and a read stops at 1 MB;
// - a file that is too large, unreadable or not a settings file is set aside as
//   "glimtex.conf.bad" and the program starts with its defaults;
// - a link is followed only to a plain file (settings kept in a dotfiles folder),
//   whose folder then gets the new file; a link to anything else is left alone and
//   nothing is saved;
// - a write is a fresh file renamed into place, after waiting at most 2 s for
//   another run writing at the same moment, so the file is always whole.
// Each of these is told once a run, by a notice.
class UserSettingsFile {
  public:
    UserSettingsFile(QString path, Feedback& feedback);
    // glimtex/glimtex.conf in the user's configuration folder ($XDG_CONFIG_HOME).
    static QString DefaultPath();
    const QString& Path() const { return path_; }

    void Load();
    QVariant Value(const QString& key) const { return values_.value(key); }
    // Keeps the value and writes the file when it changed.
    void SetValue(const QString& key, const QVariant& value);

  private:
    void Save();
    void Tell(const QString& notice);

    QString path_;
    Feedback& feedback_;
    QVariantMap values_;
    QSet<QString> changed_;
    // A link to something that is not a plain file: never written through.
    bool refused_ = false;
    bool told_ = false;
};

}  // namespace glimtex
