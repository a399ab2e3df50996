#pragma once

#include "app/WindowContext.h"

#include <QObject>
#include <QString>

#include "core/DecorationSettings.h"
#include "html/FragmentModel.h"

namespace glimtex {

class PageColorChoice;

// What the preview says under a refusal for a shape without a base size.
inline const QString kShapeSizeHint =
    QStringLiteral("「形状」を使うには「基本文字サイズ」を 1 以上にしてください");

// What the preview shows: the fragment that "ソースの作成" would make from the main
// window's inputs as they stand, or why it would be refused and what to do about it.
struct PreviewContent {
    bool refused = false;
    QString reason;       // the notice the run would show, when refused
    QString hint;         // what the user can change, when the preview knows
    QString leftOut;      // what a run would leave out of the page for its safety
    QString contrast;     // the contrast check's line, when not refused
    QString unlisted;     // the styles typed outside their lists, and what is written
    FragmentModel model;  // when not refused
};

// The live preview "プレビュー": captures the main window's inputs into a copy of the
// settings (the real settings, the collection, the board and the output window
// stay untouched) and describes the fragment, and which of its characters stand out
// too little from what is behind them. It follows every change of the main window, of
// the colours and of the page colour; the content is worked out when asked for, once
// per change.
class PreviewState : public QObject {
    Q_OBJECT
  public:
    explicit PreviewState(const WindowContext& context);

    const PreviewContent& Content();
    // Marks the content out of date and says so.
    void Invalidate();

    // The page the fragment is drawn on, chosen with the list "ページの色".
    PageColorChoice& Page();

    // "画像として保存…": opens "画像として保存" on the previewed fragment; nothing when
    // the run would be refused.
    void SavePicture();

    // The close box.
    void Cancel();

  signals:
    void changed();
    // "画像として保存…" asks for the window that saves the fragment as a picture.
    void pictureRequested(const QList<FragmentModel>& fragments);

  private:
    void Compute();

    WindowContext context_;
    PreviewContent content_;
    bool stale_ = true;
};

}  // namespace glimtex
