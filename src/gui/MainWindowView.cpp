/*
 * Builds the main window: a client area of fixed size, the six panels with their page buttons, and
 * the menus, then keeps them showing what a MainWindowState holds. Each control forwards the
 * user's edit to the state or to its Form, or emits a signal for the swatches and tool windows
 * handled elsewhere. The state's changed signal goes through refresh_, and Refresh pushes every
 * value back onto the controls and menu items. The controls and menus must exist before
 * FitToWindowSystem and Refresh run, since both use the widgets and actions those builders store
 * in members.
 */
#include "gui/MainWindowView.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <functional>
#include <tuple>

#include <QSignalBlocker>
#include "app/MainWindowState.h"
#include "app/Program.h"
#include "app/TextEditorLauncher.h"
#include "gui/AccessibleNames.h"
#include "gui/ColorStopsStrip.h"
#include "gui/ColorStrip.h"
#include "gui/ColorSwatch.h"
#include "gui/EditableCombo.h"
#include "gui/FaceList.h"
#include "gui/Look.h"
#include "gui/PreviewLetterView.h"
#include "gui/Twips.h"
#include "gui/WidgetSync.h"
#include "gui/WindowSystemLimits.h"

namespace glimtex::gui {

namespace {

// The window is 6750 x 5250 twips from edge to edge; what lies inside the frame,
// the caption and the menu bar is this client area.
constexpr int kClientWidth = 6630;
// Client width and height in twips; ClientSize turns them into pixels for the central widget.
constexpr int kClientHeight = 4560;

// Dark green marks the two greeting lines at the top; dark blue marks each panel's purpose line.
const QColor kDarkGreen(0, 64, 0);
const QColor kDarkBlue(0, 0, 128);

// The six panels: the caption of each panel button and frame, and what the panel sets
// (written at the top of the panel, and told by screen readers of its button).
const char* const kPanelCaptions[MainWindowState::kPanelCount] = {"文字", "修飾", "色",
                                                                  "形状", "背景", "リンク"};
// Both tables are read by panel index, the same index ShowPanel and PanelsVisible use, so each
// needs exactly kPanelCount entries in the same order.
const char* const kPanelPurposes[MainWindowState::kPanelCount] = {
    "文字自体を設定します",   "文字の外観を設定します", "文字の色を設定します",
    "文字の形状を設定します", "文字の背景を設定します", "文字にリンクを設定します"};

// Builds object names such as Indexed("CodeFrame", 2) giving "CodeFrame_2".
QString Indexed(const char* name, int index) {
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

// The label is a child of parent, which owns and deletes it; the place is already in pixels.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    return label;
}

// Same as MakeLabel for a one-line edit owned by parent.
QLineEdit* MakeLineEdit(QWidget* parent, const QString& name, const QRect& place) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(place);
    return edit;
}

}  // namespace

// The fixed size of the central widget in pixels, worked out from the twips constants each time it
// is called.
QSize MainWindowView::ClientSize() { return TwipSize(kClientWidth, kClientHeight); }

// The window gets a title bar, system menu, minimize and close buttons but no maximize button,
// since its size is fixed below.
MainWindowView::MainWindowView(Program& program, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      program_(program),
      state_(program.MainWindow()) {
    SetUpWindow(*this, QStringLiteral("MainForm"), QStringLiteral("Glimtex"));
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("MainClient"));
    // The client area never resizes, so every control placed in twips keeps its place.
    client->setFixedSize(ClientSize());
    setCentralWidget(client);
    BuildControls(client);
    BuildMenus();
    // This needs frontWindowAction_, which exists only after BuildMenus.
    FitToWindowSystem(QGuiApplication::platformName());
    // The layout is laid out once; the window keeps this size whatever is dragged.
    adjustSize();
    // sizeHint now includes the menu bar above the fixed client area, and fixing it stops any
    // resizing by dragging.
    setFixedSize(sizeHint());
    // A change in the state does not redraw at once; it goes to refresh_, which is asked for a
    // refresh.
    connect(&state_, &MainWindowState::changed, this, [this] { refresh_.Request(); });
    // One direct Refresh so the controls show the state before the window first appears.
    Refresh();
}

void MainWindowView::BuildControls(QWidget* client) {
    // Two greeting lines, placed one under the other in the client area.
    auto* line0 = MakeLabel(
        client, Indexed("StaticLabel", 0),
        QStringLiteral("　このツールを使用すればHTMLによるさまざまな文字表現ができます！"),
        TwipRect(120, 120, 6375, 255));
    auto* line1 = MakeLabel(client, Indexed("StaticLabel", 1),
                            QStringLiteral("Glimtexをたくさん使ってやってくださいね"),
                            TwipRect(120, 360, 6375, 255));
    SetTextColor(*line0, kDarkGreen);
    SetTextColor(*line1, kDarkGreen);

    // Alt+E comes back to the line from anywhere in the window.
    auto* staticFrame = new QGroupBox(QStringLiteral("対象の文字列(&E)"), client);
    staticFrame->setObjectName(QStringLiteral("StaticFrame"));
    staticFrame->setGeometry(TwipRect(120, 840, 6375, 975));
    StyleAsFrame(*staticFrame);
    // The edit's place is relative to its group box, not to the client area.
    editBox_ = MakeLineEdit(staticFrame, QStringLiteral("EditBox"), TwipRect(240, 360, 5895, 345));
    editBox_->setFont(UiFont(12));
    Describe(*editBox_, QStringLiteral("対象の文字列"), QStringLiteral("HTMLで装飾する文字列"));
    // Every keystroke sends the whole line to the form, including edits made from code.
    connect(editBox_, &QLineEdit::textChanged, this,
            [this](const QString& text) { state_.Form().SetText(text); });

    // Six page buttons 1080 twips apart: button 5 starts at 120 + 5400 = 5520 and ends at 6495,
    // the right edge of the frames below.
    for (int i = 0; i < MainWindowState::kPanelCount; ++i) {
        auto* button = new QPushButton(QString::fromUtf8(kPanelCaptions[i]), client);
        button->setObjectName(Indexed("CommandButton", i));
        Describe(*button, button->text(), QString::fromUtf8(kPanelPurposes[i]));
        button->setGeometry(TwipRect(120 + 1080 * i, 2040, 975, 255));
        button->setAutoDefault(false);
        // Checked while its page shows, so a screen reader says which page that is.
        button->setCheckable(true);
        // The click only asks the state to show panel i; Refresh then sets every button's checked
        // mark from PanelsVisible, so the marks follow the state.
        connect(button, &QPushButton::clicked, this, [this, i] { state_.ShowPanel(i); });
        pageButtons_[static_cast<size_t>(i)] = button;
    }
    // Built after the page buttons so the panels come after them in the default tab order.
    BuildPanels(client);
}

// All six frames share one place under the page buttons; Refresh shows only those PanelsVisible
// marks, so they never need to move.
void MainWindowView::BuildPanels(QWidget* client) {
    for (int i = 0; i < MainWindowState::kPanelCount; ++i) {
        auto* frame = new QGroupBox(QString::fromUtf8(kPanelCaptions[i]), client);
        frame->setObjectName(Indexed("CodeFrame", i));
        // The shape panel, index 3, is 120 twips taller than the others.
        frame->setGeometry(TwipRect(120, 2520, 6375, i == 3 ? 1935 : 1815));
        StyleAsFrame(*frame);
        auto* purpose =
            MakeLabel(frame, Indexed("DataLabel", i), QString::fromUtf8(kPanelPurposes[i]),
                      TwipRect(240, 240, 3855, 255));
        SetTextColor(*purpose, kDarkBlue);
        // Kept so the panel builders below and Refresh can reach each frame by its index.
        codeFrames_[static_cast<size_t>(i)] = frame;
    }
    // The builders' order matches the caption tables: index 0 is "文字", up to 5, "リンク".
    BuildTextPanel(codeFrames_[0]);
    BuildDecorationPanel(codeFrames_[1]);
    BuildColorPanel(codeFrames_[2]);
    BuildShapePanel(codeFrames_[3]);
    BuildBackPanel(codeFrames_[4]);
    BuildLinkPanel(codeFrames_[5]);
}

// Returns an EditableCombo wired to the state: typing sends the text through setText, and picking
// from the list sends the picked entry and then runs select.
QComboBox* MainWindowView::MakeCombo(QWidget* parent, const QString& name, const QRect& place,
                                     const std::function<void(const QString&)>& setText,
                                     const std::function<void()>& select) {
    QComboBox* combo = new EditableCombo(parent, name);
    combo->setGeometry(place);
    connect(combo, &QComboBox::editTextChanged, this, setText);
    // A pick from the list runs the style's selector.
    connect(combo, &QComboBox::activated, this, [combo, setText, select](int index) {
        // The picked entry's text is given to the state first, so it already holds that text when
        // select runs.
        setText(combo->itemText(index));
        // A null select, as the size and face combos pass, stops after setting the text.
        if (select) select();
    });
    return combo;
}

void MainWindowView::BuildTextPanel(QGroupBox* frame) {
    auto* sizeLabel = MakeLabel(frame, QStringLiteral("Moji_Label"),
                                QStringLiteral("基本文字サイズ"), TwipRect(240, 600, 1335, 255));
    sizeCombo_ = MakeCombo(
        frame, QStringLiteral("MojiSizeCombo"), TwipRect(1680, 600, 615, 300),
        [this](const QString& text) { state_.Form().SetSizeText(text); }, nullptr);
    // The hint tells the reader that 0 means no size is set and 1 to 7 are the sizes.
    LabelFor(*sizeLabel, *sizeCombo_, QStringLiteral("1から7、0は指定なし"));
    auto* fontLabel = MakeLabel(frame, QStringLiteral("FontSelect_Label"),
                                QStringLiteral("使用フォント"), TwipRect(2520, 600, 1095, 255));
    fontSelectCombo_ = MakeCombo(
        frame, QStringLiteral("FontSelectCombo"), TwipRect(3720, 600, 2415, 315),
        [this](const QString& text) { state_.Form().SetFaceText(text); }, nullptr);
    LabelFor(*fontLabel, *fontSelectCombo_, QStringLiteral("NULLは指定なし"));
    // Radio captions by index; the index is what ChoosePosition receives and what OptionGroup is
    // read by in Refresh.
    static const char* const kPositions[3] = {"標準", "上付文字", "下付文字"};
    auto* group = new QButtonGroup(frame);
    // Three radio buttons stacked 240 twips apart, at 960, 1200 and 1440; the button group keeps
    // one checked at a time.
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(QString::fromUtf8(kPositions[i]), frame);
        option->setObjectName(Indexed("OptionGroup", i));
        option->setGeometry(TwipRect(240, 960 + 240 * i, 2055, 255));
        group->addButton(option, i);
        // clicked, unlike toggled, is not emitted by setChecked, so checking a button from code
        // does not call ChoosePosition.
        connect(option, &QRadioButton::clicked, this,
                [this, i] { state_.Form().ChoosePosition(i); });
        optionGroup_[static_cast<size_t>(i)] = option;
    }
}

void MainWindowView::BuildDecorationPanel(QGroupBox* frame) {
    static const char* const kCaptions[4] = {"太字", "斜体", "アンダーライン", "削除線"};
    // Four check boxes 240 twips apart; index i is the emphasis SetEmphasisChecked receives.
    for (int i = 0; i < 4; ++i) {
        auto* check = new QCheckBox(QString::fromUtf8(kCaptions[i]), frame);
        check->setObjectName(Indexed("SpGroup_Check", i));
        // The third box, "アンダーライン", is 240 twips wider for its longer caption.
        check->setGeometry(TwipRect(240, 600 + 240 * i, i == 2 ? 1575 : 1335, 255));
        connect(check, &QCheckBox::toggled, this,
                [this, i](bool checked) { state_.Form().SetEmphasisChecked(i, checked); });
        spGroupCheck_[static_cast<size_t>(i)] = check;
    }
}

void MainWindowView::BuildColorPanel(QGroupBox* frame) {
    auto* styleLabel = MakeLabel(frame, QStringLiteral("ColorStyle_Label"),
                                 QStringLiteral("色スタイル"), TwipRect(240, 600, 975, 255));
    // Wide enough for its longest entry, "グラデーション", with the swatches beside it.
    colorStyleCombo_ = MakeCombo(
        frame, QStringLiteral("ColorStyleCombo"), TwipRect(1320, 600, 1695, 300),
        [this](const QString& text) { state_.Form().SetColorStyleText(text); },
        [this] { state_.Form().ApplyColorStyle(); });
    LabelFor(*styleLabel, *colorStyleCombo_);
    static const char* const kSwatchNames[2] = {"1番目の色", "2番目の色"};
    // Two swatches 360 twips apart, at 3240 and 3600, each 255 twips square.
    for (int i = 0; i < 2; ++i) {
        auto* swatch = new ColorSwatch(frame);
        swatch->setObjectName(Indexed("ColorBox", i));
        swatch->setGeometry(TwipRect(3240 + 360 * i, 600, 255, 255));
        Describe(*swatch, QString::fromUtf8(kSwatchNames[i]));
        // A swatch click does not change the state here; it emits the swatch's index for whoever
        // opens the colour mixer.
        connect(swatch, &ColorSwatch::clicked, this, [this, i] { emit colorBoxClicked(i); });
        colorBox_[static_cast<size_t>(i)] = swatch;
    }
    changeButton_ = new QPushButton(QStringLiteral("←→"), frame);
    changeButton_->setObjectName(QStringLiteral("ChangeButton"));
    changeButton_->setGeometry(TwipRect(3240, 960, 615, 225));
    changeButton_->setToolTip(QStringLiteral("色を入れ替える"));
    Describe(*changeButton_, changeButton_->toolTip());
    changeButton_->setAutoDefault(false);
    // Swapping changes the form; the swatches show the swap when Refresh runs.
    connect(changeButton_, &QPushButton::clicked, this, [this] { state_.Form().SwapColors(); });
    gradientDetailsButton_ = new QPushButton(QStringLiteral("…"), frame);
    gradientDetailsButton_->setObjectName(QStringLiteral("GradientDetailsButton"));
    gradientDetailsButton_->setToolTip(QStringLiteral("グラデーションの詳細"));
    Describe(*gradientDetailsButton_, gradientDetailsButton_->toolTip());
    gradientDetailsButton_->setGeometry(TwipRect(3960, 600, 375, 255));
    gradientDetailsButton_->setAutoDefault(false);
    // Opens the gradation's details through the state, as the strip of stops does below.
    connect(gradientDetailsButton_, &QPushButton::clicked, this,
            [this] { state_.EditGradientDetails(); });
    // The strip that shows the resulting gradation; Refresh hands it the rectangles from ColorMap.
    colorMap_ = new ColorStrip(frame);
    colorMap_->setObjectName(QStringLiteral("ColorMap"));
    colorMap_->setGeometry(TwipRect(240, 1320, 3495, 375));
    Describe(*colorMap_, QStringLiteral("グラデーションの見本"));
    // With more than two colours, the swatches show the first and the last; every stop
    // shows beside "←→", and opens the details as "…" does.
    colorStopsStrip_ = new ColorStopsStrip(frame);
    colorStopsStrip_->setObjectName(QStringLiteral("ColorStopsStrip"));
    colorStopsStrip_->setGeometry(TwipRect(3960, 960, 1800, 225));
    colorStopsStrip_->setToolTip(QStringLiteral("グラデーションの詳細"));
    colorStopsStrip_->setAccessibleName(QStringLiteral("グラデーションのすべての色"));
    // A click, Space or Enter on the strip opens the same details window as "…".
    connect(colorStopsStrip_, &ColorStopsStrip::clicked, this,
            [this] { state_.EditGradientDetails(); });
    // Tab runs as the controls stand: the swatches, "…" right of them, then "←→" below
    // and the strip of every colour right of it.
    setTabOrder(colorBox_[1], gradientDetailsButton_);
    setTabOrder(gradientDetailsButton_, changeButton_);
    setTabOrder(changeButton_, colorStopsStrip_);
}

void MainWindowView::BuildShapePanel(QGroupBox* frame) {
    auto* shapeLabel = MakeLabel(frame, QStringLiteral("Shape_Label"), QStringLiteral("文字の形状"),
                                 TwipRect(240, 720, 975, 255));
    shapeCombo_ = MakeCombo(
        frame, QStringLiteral("MojiShapeCombo"), TwipRect(1320, 720, 1935, 300),
        [this](const QString& text) { state_.Form().SetShapeText(text); },
        [this] { state_.Form().ApplyShape(); });
    LabelFor(*shapeLabel, *shapeCombo_, QStringLiteral("文字ごとの大きさの並び"));
    // One letter of this word per preview view, so kPreviewLetterCount can be at most its seven
    // letters.
    const QString letters = QStringLiteral("GLIMTEX");
    for (int i = 0; i < kPreviewLetterCount; ++i) {
        auto* letter = new PreviewLetterView(QString(letters.at(i)), frame);
        letter->setObjectName(Indexed("TestLabel", i));
        // Views start 360 twips apart but are 375 wide, so neighbours overlap by 15 twips;
        // SyncLetter later moves each one up or down and changes its font.
        letter->setGeometry(TwipRect(240 + 360 * i, 1200, 375, 495));
        testLabel_[static_cast<size_t>(i)] = letter;
    }
}

void MainWindowView::BuildBackPanel(QGroupBox* frame) {
    auto* styleLabel = MakeLabel(frame, QStringLiteral("BackStyle_Label"),
                                 QStringLiteral("背景スタイル"), TwipRect(240, 600, 1215, 255));
    backStyleCombo_ = MakeCombo(
        frame, QStringLiteral("BackStyleCombo"), TwipRect(1560, 600, 1455, 300),
        [this](const QString& text) { state_.Form().SetBackgroundStyleText(text); },
        [this] { state_.Form().ApplyBackgroundStyle(); });
    LabelFor(*styleLabel, *backStyleCombo_);
    // The background swatch, like the colour swatches, only emits a signal and leaves the colour
    // choice to a listener.
    backColorBox_ = new ColorSwatch(frame);
    backColorBox_->setObjectName(QStringLiteral("BackColorBox"));
    backColorBox_->setGeometry(TwipRect(3360, 600, 255, 255));
    Describe(*backColorBox_, QStringLiteral("背景色"));
    connect(backColorBox_, &ColorSwatch::clicked, this, [this] { emit backColorBoxClicked(); });
    // The picture label and edit are kept in members because Refresh shows and hides them
    // together.
    backPictureLabel_ = MakeLabel(frame, QStringLiteral("BackPicture_Label"),
                                  QStringLiteral("画像情報"), TwipRect(240, 1080, 855, 255));
    backPictureEdit_ =
        MakeLineEdit(frame, QStringLiteral("BackPictureEdit"), TwipRect(1200, 1080, 4935, 315));
    // A monospaced font, as for the link address, for the typed address.
    backPictureEdit_->setFont(MonospacedFont(9.75));
    LabelFor(*backPictureLabel_, *backPictureEdit_, QStringLiteral("背景にする画像のアドレス"));
    connect(backPictureEdit_, &QLineEdit::textChanged, this,
            [this](const QString& text) { state_.Form().SetBackgroundPictureText(text); });
}

void MainWindowView::BuildLinkPanel(QGroupBox* frame) {
    auto* styleLabel = MakeLabel(frame, QStringLiteral("LinkStyle_Label"),
                                 QStringLiteral("設定情報"), TwipRect(240, 600, 1215, 255));
    // Picking an entry sets the link style text and then runs ApplyLinkStyle.
    linkStyleCombo_ = MakeCombo(
        frame, QStringLiteral("LinkStyleCombo"), TwipRect(1560, 600, 1455, 300),
        [this](const QString& text) { state_.Form().SetLinkStyleText(text); },
        [this] { state_.Form().ApplyLinkStyle(); });
    LabelFor(*styleLabel, *linkStyleCombo_, QStringLiteral("リンクを付けるかどうか"));
    // Kept in members, like the picture pair, for Refresh to show or hide with the edit.
    linkDataLabel_ = MakeLabel(frame, QStringLiteral("LinkData_Label"), QStringLiteral("リンク先"),
                               TwipRect(240, 1200, 855, 255));
    linkDataEdit_ =
        MakeLineEdit(frame, QStringLiteral("LinkDataEdit"), TwipRect(1200, 1200, 4935, 315));
    linkDataEdit_->setFont(MonospacedFont(9.75));
    LabelFor(*linkDataLabel_, *linkDataEdit_, QStringLiteral("リンク先のアドレス"));
    connect(linkDataEdit_, &QLineEdit::textChanged, this,
            [this](const QString& text) { state_.Form().SetLinkAddressText(text); });
}

void MainWindowView::BuildMenus() {
    auto addMenu = [this](const QString& name, const QString& title) {
        QMenu* menu = menuBar()->addMenu(title);
        menu->setObjectName(name);
        return menu;
    };
    // Each item's triggered signal runs its handler with this window as context, so the connection
    // ends when the window is destroyed.
    auto addItem = [this](QMenu* menu, const QString& name, const QString& text, auto handler) {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    QMenu* file = addMenu(QStringLiteral("File_Menu"), QStringLiteral("ファイル(&F)"));
    addItem(file, QStringLiteral("NewData_File"), QStringLiteral("新規作成(&N)"),
            [this] { state_.StartOver(); });
    // Ctrl+Z reaches this item only when the focus is not in a text box: a line edit
    // takes Ctrl+Z for its own undo first.
    undoAction_ = addItem(file, QStringLiteral("Undo_File"), QStringLiteral("元に戻す(&U)"),
                          [this] { state_.UndoStartOver(); });
    // The shortcut works anywhere in this window, but only when no focused widget takes the key
    // first.
    undoAction_->setShortcut(QKeySequence::Undo);
    undoAction_->setShortcutContext(Qt::WindowShortcut);
    // Enabled or disabled by Refresh through CanUndoStartOver.
    undoAction_->setToolTip(QStringLiteral("新規作成で消した文字列と装飾を元に戻します"));
    file->addSeparator();
    addItem(file, QStringLiteral("SaveMacro_File"), QStringLiteral("マクロとして保存(&S)…"),
            [this] { state_.SaveAsMacro(); })
        ->setToolTip(QStringLiteral("いまの装飾を「マクロ入力」から使えるマクロにします"));
    addItem(file, QStringLiteral("StartDecoration_File"), QStringLiteral("起動時の装飾にする(&D)"),
            [this] { state_.MakeStartDecoration(); })
        ->setToolTip(QStringLiteral("次の起動から、いまの文字列と装飾で始まります"));
    addItem(file, QStringLiteral("UndoStartDecoration_File"),
            QStringLiteral("起動時の装飾を元に戻す(&R)"), [this] { state_.UndoStartDecoration(); });
    file->addSeparator();
    // Goes through close(), so closeEvent emits closing as it does for the close box.
    addItem(file, QStringLiteral("End_File"), QStringLiteral("終了(&X)"), [this] { close(); });

    QMenu* tool = addMenu(QStringLiteral("Tool_Menu"), QStringLiteral("ツール(&T)"));
    addItem(tool, QStringLiteral("Macro_Tool"), QStringLiteral("マクロ入力(&M)"),
            [this] { emit macroPickerRequested(); });
    addItem(tool, QStringLiteral("Preview_Tool"), QStringLiteral("プレビュー(&P)"),
            [this] { emit previewRequested(); });

    QMenu* run = addMenu(QStringLiteral("RunMenu"), QStringLiteral("実行(&R)"));
    addItem(run, QStringLiteral("CodeCreate_Run"), QStringLiteral("ソースの作成(&C)"),
            [this] { state_.CreateSource(); });
    addItem(run, QStringLiteral("CodePlus_Run"), QStringLiteral("ドッキング(&D)"),
            [this] { state_.Dock(); });
    // The separator is named so it can be found by its object name.
    run->addSeparator()->setObjectName(QStringLiteral("Static_Run"));
    // The launcher is given the program's feedback, through which it can tell the user about the
    // launch.
    addItem(run, QStringLiteral("NotepadShow_Run"), QStringLiteral("Notepadの起動(&N)"),
            [this] { StartTextEditor(program_.UserFeedback()); });

    QMenu* set = addMenu(QStringLiteral("SetMenu"), QStringLiteral("設定(&S)"));
    // Kept so FitToWindowSystem can disable it and RefreshStacking can set its check mark.
    frontWindowAction_ =
        addItem(set, QStringLiteral("FrontWindow_Set"), QStringLiteral("常に手前にする(&T)"),
                [this] { state_.ToggleKeepOnTop(); });
    // Checkable for its mark; the mark itself is set from KeepsOnTop by RefreshStacking, not left
    // to the click.
    frontWindowAction_->setCheckable(true);
    // An item the window system cannot carry out says why in its tooltip.
    set->setToolTipsVisible(true);

    // The kind of markup the runs write: one of four, as radio items of a submenu.
    QMenu* format = set->addMenu(QStringLiteral("出力形式(&O)"));
    format->setObjectName(QStringLiteral("OutputFormat_Set"));
    auto* formats = new QActionGroup(format);
    formats->setExclusive(true);
    // Object name, menu text with its mnemonic, and the format each item chooses.
    const std::array<std::tuple<const char*, QString, FragmentFormat>, 4> items{
        std::tuple{"HtmlFormat_Set", QStringLiteral("HTML(&H)"), FragmentFormat::Html},
        std::tuple{"LegacyFormat_Set", QStringLiteral("HTML（旧形式）(&L)"),
                   FragmentFormat::Legacy},
        std::tuple{"CssFormat_Set", QStringLiteral("CSS(&C)"), FragmentFormat::Css},
        std::tuple{"BbcodeFormat_Set", QStringLiteral("BBCode(&B)"), FragmentFormat::Bbcode}};
    for (const auto& [name, label, chosen] : items) {
        // The init-capture copies chosen into the lambda, so each item keeps its own format.
        QAction* action = addItem(format, QString::fromLatin1(name), label,
                                  [this, picked = chosen] { state_.ChooseOutputFormat(picked); });
        action->setCheckable(true);
        // HTML starts checked; Refresh then sets the marks from OutputFormat.
        action->setChecked(chosen == FragmentFormat::Html);
        formats->addAction(action);
        // Each action is paired with its format so Refresh can check the one the state holds.
        formatActions_.emplace_back(action, chosen);
    }

    // Forums read [size=N] in different units: the dialect of the forum the line goes to.
    format->addSection(QStringLiteral("BBCodeの大きさ"));
    // A second action group in the same submenu, so picking a dialect does not uncheck the output
    // format and the other way round.
    auto* units = new QActionGroup(format);
    units->setExclusive(true);
    const std::array<std::tuple<const char*, QString, BbcodeSizes>, 4> dialects{
        std::tuple{"BbcodeLevels_Set", QStringLiteral("段階 1～7（vBulletin、XenForo など）(&1)"),
                   BbcodeSizes::Levels},
        std::tuple{"BbcodePercent_Set", QStringLiteral("パーセント（phpBB）(&2)"),
                   BbcodeSizes::Percent},
        std::tuple{"BbcodePixels_Set", QStringLiteral("ピクセル px（SMF など）(&3)"),
                   BbcodeSizes::Pixels},
        std::tuple{"BbcodePoints_Set", QStringLiteral("ポイント pt（SMF など）(&4)"),
                   BbcodeSizes::Points}};
    for (const auto& [name, label, chosen] : dialects) {
        QAction* action = addItem(format, QString::fromLatin1(name), label,
                                  [this, picked = chosen] { state_.ChooseBbcodeSizes(picked); });
        action->setCheckable(true);
        // Levels starts checked; Refresh then follows BbcodeSizesChosen.
        action->setChecked(chosen == BbcodeSizes::Levels);
        units->addAction(action);
        // Paired with its dialect for Refresh, as the format actions are.
        bbcodeSizeActions_.emplace_back(action, chosen);
    }
}

// An empty reason enables the keep-on-top item with no tooltip; any other reason disables it and
// shows the reason as its tooltip.
void MainWindowView::FitToWindowSystem(const QString& platformName) {
    const QString reason = KeepOnTopUnavailableReason(platformName);
    frontWindowAction_->setEnabled(reason.isEmpty());
    frontWindowAction_->setToolTip(reason);
}

// closing is emitted before the close is accepted, and the close is always accepted here.
void MainWindowView::closeEvent(QCloseEvent* event) {
    emit closing();
    event->accept();
}

// The base class handles the move first; moved then lets listeners react to the new position.
void MainWindowView::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    emit moved();
}

// ---- Drawing the state ----
namespace {

// Sets the letter's font size and vertical place only when they differ; the horizontal place stays
// as BuildShapePanel set it.
void SyncLetter(PreviewLetterView* label, const PreviewLetter& letter) {
    const QFont font = UiFont(letter.fontSize);
    if (label->font() != font) label->setFont(font);
    // The state gives the top in twips; the view works in pixels.
    const int top = TwipsToPixels(letter.top);
    if (label->y() != top) label->move(label->x(), top);
}

}  // namespace

void MainWindowView::Refresh() {
    const FormControls& c = state_.Controls();
    Sync(editBox_, c.EditBox);
    Sync(sizeCombo_, c.MojiSizeCombo);
    // The faces on offer are worked out again only when a macro added one.
    const bool facesAdded = c.FontSelectCombo.items != formFaces_;
    if (facesAdded) {
        formFaces_ = c.FontSelectCombo.items;
        shownFaces_ = FaceListItems(formFaces_);
    }
    // The combo gets the form's text and the merged list built by FaceListItems.
    Sync(fontSelectCombo_, c.FontSelectCombo.text, shownFaces_);
    if (facesAdded) {
        // Marking and widening run only when the list was rebuilt.
        MarkFacesNotInstalled(*fontSelectCombo_);
        // The list opens wide enough for the longest installed family's name.
        QAbstractItemView* list = fontSelectCombo_->view();
        // The popup's minimum width is the widest entry plus the width of a vertical scroll bar,
        // so long family names are not cut off.
        list->setMinimumWidth(list->sizeHintForColumn(0) +
                              list->verticalScrollBar()->sizeHint().width());
    }
    for (size_t i = 0; i < optionGroup_.size(); ++i) SyncChecked(optionGroup_[i], c.OptionGroup[i]);
    for (size_t i = 0; i < spGroupCheck_.size(); ++i) {
        SyncChecked(spGroupCheck_[i], c.SpGroup_Check[i]);
    }
    Sync(colorStyleCombo_, c.ColorStyleCombo);
    for (size_t i = 0; i < colorBox_.size(); ++i) {
        // The colour is set every time; visibility follows the state, so a hidden swatch still
        // holds the current colour.
        colorBox_[i]->SetColor(c.ColorBox[i].color);
        SyncVisible(colorBox_[i], c.ColorBox[i].visible);
    }
    SyncVisible(changeButton_, c.ChangeButtonVisible);
    // Shown according to CanEditGradientDetails, not according to a value in the controls.
    SyncVisible(gradientDetailsButton_, state_.CanEditGradientDetails());
    colorMap_->SetRectangles(c.ColorMap);
    colorStopsStrip_->SetColors(c.ColorStopsStrip);
    // An empty list of stops hides the strip altogether.
    SyncVisible(colorStopsStrip_, !c.ColorStopsStrip.isEmpty());
    Sync(shapeCombo_, c.MojiShapeCombo);
    for (size_t i = 0; i < testLabel_.size(); ++i) SyncLetter(testLabel_[i], c.TestLabel[i]);
    Sync(backStyleCombo_, c.BackStyleCombo);
    backColorBox_->SetColor(c.BackColorBox.color);
    SyncVisible(backColorBox_, c.BackColorBox.visible);
    SyncVisible(backPictureLabel_, c.BackPictureVisible);
    SyncVisible(backPictureEdit_, c.BackPictureVisible);
    Sync(backPictureEdit_, c.BackPictureEdit);
    Sync(linkStyleCombo_, c.LinkStyleCombo);
    SyncVisible(linkDataLabel_, c.LinkDataVisible);
    SyncVisible(linkDataEdit_, c.LinkDataVisible);
    Sync(linkDataEdit_, c.LinkDataEdit);
    // Each frame and its page button follow the same entry of PanelsVisible, so the checked button
    // names the panel that shows.
    for (size_t i = 0; i < codeFrames_.size(); ++i) {
        SyncVisible(codeFrames_[i], state_.PanelsVisible()[i]);
        SyncChecked(pageButtons_[i], state_.PanelsVisible()[i]);
    }
    // Runs on every refresh; it returns early unless the keep-on-top flag must change.
    RefreshStacking();
    undoAction_->setEnabled(state_.CanUndoStartOver());
    for (const auto& [action, format] : formatActions_) {
        SyncChecked(action, state_.OutputFormat() == format);
    }
    for (const auto& [action, sizes] : bbcodeSizeActions_) {
        SyncChecked(action, state_.BbcodeSizesChosen() == sizes);
        // The dialect items stay checked as the state says but can be picked only while the output
        // format is BBCode.
        action->setEnabled(state_.OutputFormat() == FragmentFormat::Bbcode);
    }
}

void MainWindowView::RefreshStacking() {
    const bool onTop = state_.KeepsOnTop();
    // The check mark is set first, so the menu matches the state even when the window flag needs
    // no change.
    SyncChecked(frontWindowAction_, onTop);
    // A flag that already matches returns here and avoids recreating the native window.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
    // Changing the hint recreates the native window: show it again where it was.
    const bool wasVisible = isVisible();
    // The position is read before the flag changes, since the window has to be shown again at this
    // spot.
    const QPoint where = pos();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    // A window that was hidden stays hidden; nothing is moved or shown.
    if (wasVisible) {
        move(where);
        show();
    }
}

}  // namespace glimtex::gui
