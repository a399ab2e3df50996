#pragma once

#include "app/WindowContext.h"

#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <optional>

#include "app/OncePerTurn.h"
#include "html/FragmentModel.h"
#include "html/PictureOptions.h"

namespace glimtex {

class PageColorChoice;

// The output window "HTMLソース" ("BBCodeソース" for a collection of forum markup): its
// text box, the rendered fragments, the clipboard copy, and its size and wrapping as
// the user left them.
//
// After a run the box shows the engine's collection itself, not a copy, so that a
// docking costs only what the fragment adds, however long the collection has grown.
// When a create empties the collection, the box keeps the fragments it showed (their
// text and models are shared, not copied) until a run succeeds; when the user edits
// the box, the edit is what the box holds and what the clipboard gets, while the
// tab "表示" goes on showing the generated fragments and says so.
//
// The view reads the box's text when textChanged() arrives: once per turn of the
// event loop at most, however many runs that turn made.
class OutputWindowState : public QObject {
    Q_OBJECT
  public:
    explicit OutputWindowState(const WindowContext& context);

    // The box's current text: the collection as the last run left it, or the user's
    // edit since.
    const QString& Text() const;
    // The generated fragments the box showed last, as models of what a browser shows.
    const QList<FragmentModel>& ShownFragments() const;
    // The same fragments as one page of the first one's format shows them, as "表示"
    // and a picture draw them: a fragment in markup that page cannot read stands
    // there as its source text.
    QList<FragmentModel> PageFragments() const;
    // The window's caption, which names the format of the first fragment shown.
    QString Caption() const;
    // The page "表示" draws the fragments on, the same as the preview's.
    PageColorChoice& Page();
    // True when the box holds the user's own edit rather than the generated fragments.
    bool Edited() const { return edit_.has_value(); }
    // The user's own edit, as the view reports it. The view shows it already, so it
    // is not told again.
    void SetText(const QString& text);

    // A successful run: the box shows the whole collection, replacing any edit.
    void ShowCollection();

    // True from a run until textChanged() has been delivered, for a view that polls.
    bool RefreshPending() const { return refresh_.Pending(); }

    // "クリップボード": asks, and on Yes puts the box's current text on the clipboard,
    // as source text and as HTML (BBCode as text only).
    void Copy();
    // What a picture of the shown fragments says: the line, for a post's alt field.
    QString AltText() const;
    // "画像として保存…": opens "画像として保存" on the shown fragments.
    void SavePicture();
    // "画像をコピー" with the picture the view drew: puts it on the clipboard with its
    // alternative text; a refusal, or characters drawn as boxes, are told.
    void CopyPicture(const Picture& picture);

    // "キャンセル": closes the window.
    void Cancel();

    // The size the user left the window at last time, when one was kept.
    std::optional<QSize> SavedSize() const;
    void SaveSize(QSize size);
    // "折り返す": whether the source box wraps its long lines; on until the user
    // turns it off, and kept from one run to the next.
    bool Wraps() const;
    void SetWraps(bool wraps);

  signals:
    // The box's text was replaced by a run; sent from the event loop, once per turn.
    void textChanged();
    // "クリップボード" was answered Yes and the text is on the clipboard.
    void copied();
    // "画像として保存…" asks for the window that saves these fragments as a picture.
    void pictureRequested(const QList<FragmentModel>& fragments);

  private:
    // The collection starts again: the box keeps what it shows.
    void KeepShownFragments();

    WindowContext context_;
    bool followsCollection_ = false;
    QString keptText_;
    QList<FragmentModel> keptFragments_;
    std::optional<QString> edit_;
    OncePerTurn refresh_;
};

}  // namespace glimtex
