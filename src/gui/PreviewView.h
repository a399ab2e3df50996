#pragma once

#include "gui/ViewOf.h"

#include <QPointer>
#include <QWidget>

#include "app/OncePerTurn.h"

class QComboBox;
class QLabel;
class QTextBrowser;
class QTextDocument;

namespace glimtex {
class PageColorChoice;
class PreviewState;
struct PageColors;
}  // namespace glimtex

namespace glimtex::gui {

// A read-only page that shows built documents: each new document replaces the last.
// A line under it warns when what it shows goes on into the text after it. Above it
// the list "ページの色" chooses the page's colour, the one choice of every page.
class RenderedPage : public QWidget {
    Q_OBJECT
  public:
    explicit RenderedPage(PageColorChoice& pageColor, QWidget* parent = nullptr);
    // Takes the document over and shows it on the page; the warning shows when leaks
    // is true.
    void Show(QTextDocument* document, bool leaks, const PageColors& page);
    // The note that the page shows the generated fragments, not the user's edit.
    void ShowEditedNote(bool shown);
    // What a run would leave out of the page, and why; hidden when empty.
    void ShowLeftOutNote(const QString& text);
    QTextDocument* Document() const;
    QTextBrowser* Browser() const { return browser_; }

  private:
    // Puts the list's entries and its current one in line with the choice.
    void ShowPageColorChoice();

    QPointer<PageColorChoice> pageColor_;
    QComboBox* pageColorCombo_ = nullptr;
    QTextBrowser* browser_ = nullptr;
    QLabel* leakNote_ = nullptr;
    QLabel* editedNote_ = nullptr;
    QLabel* leftOutNote_ = nullptr;
};

// The warning under a page whose fragments, in the old format, leave tags open.
extern const QString kLeakNote;
// The note on the output window's page while its source box holds the user's edit.
extern const QString kEditedNote;
// What the preview's contrast line tells a reader who rests the pointer on it.
extern const QString kContrastRule;

// The live preview "プレビュー", not modal: the fragment the main window's inputs make,
// as a browser shows it on the chosen page, or in red why none can be made; under it
// one line of the characters that stand out too little from what is behind them. It
// is redrawn at most once per turn of the event loop, however many changes came in.
class PreviewView : public QWidget {
    Q_OBJECT
  public:
    explicit PreviewView(PreviewState& state, QWidget* parent = nullptr);

    // Redraws now when a change is waiting (the event loop does this by itself).
    void RefreshNow();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void Redraw();

    QPointer<PreviewState> state_;
    RenderedPage* page_ = nullptr;
    QLabel* contrastNote_ = nullptr;
    QLabel* unlistedNote_ = nullptr;
    OncePerTurn refresh_{this, [this] { Redraw(); }};
};

template <>
struct ViewOf<PreviewState> {
    using type = PreviewView;
};

}  // namespace glimtex::gui
