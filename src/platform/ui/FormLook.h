#pragma once

// The look all windows share: a golden background, a lighter inner panel,
// a heading at the top left in Arial 12 bold, the office's name at the top
// right, and picture buttons on pale yellow. Laid out with Qt layouts.

#include <QColor>
#include <QIcon>
#include <QScrollArea>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

class QFontMetrics;
class QFrame;
class QBoxLayout;
class QGridLayout;
class QLabel;
class QWidget;

namespace orv::ui {

// Colours are numbers in &H00BBGGRR& order (red in the low byte), the form
// the window look and the report definitions write them in.
QColor vbColor(quint32 bgr);

// Sizes given in twips; 15 twips make one pixel.
constexpr int twips(int t) { return (t + 7) / 15; }

namespace look {
inline constexpr quint32 Background = 0x0057CBED;
inline constexpr quint32 InnerPanel = 0x00A7DDEE;
inline constexpr quint32 PictureButtonFace = 0x00C0FFFF;
// The least space between the heading and the office name, in pixels.
inline constexpr int HeadingGap = twips(480);
} // namespace look

// The office name as it reads: the stored name doubles "&" (the escape of
// a literal "&" in a caption, where one alone marks a mnemonic).
QString officeNameText(const QString& stored);

struct FormFrame {
    QLabel* heading = nullptr; // top left, Arial 12 bold
    QLabel* office = nullptr;  // top right, the office's name
    QFrame* panel = nullptr;   // inner panel: the window puts its own layout here
};

struct FormLookSpec {
    QString headingName = QStringLiteral("Label1");
    QString headingText;
    QString officeLabelName = QStringLiteral("OfficeName");
    QString officeName; // as stored (with "&&")
};

// Gives `window` the shared look and returns its parts. The window must not
// have a layout yet.
FormFrame applyFormLook(QWidget* window, const FormLookSpec& options);

// A fixed-border dialog window with its title, a close box and nothing else
// on its title bar, as most windows of the program are.
void setFixedDialog(QWidget* window, const QString& title);

// Both of the above: a fixed dialog titled `title`, with the heading
// "Label1" and the office's name in the label `officeLabelName`.
FormFrame applyDialogLook(QWidget* window, const QString& title, const QString& heading,
                          const QString& officeLabelName, const QString& officeName);

class PictureButton;
class TabControl;

// The big centred label over a register's tabs, naming the record shown.
QLabel* addRecordTitle(QBoxLayout* layout, QWidget* panel, const QString& name);
// One empty page per caption, in order, for the window to fill. Every tab
// shows its whole caption; the tabs are what scrolls of the window (see
// Form::addScrollingPart) when it is too tall for the screen.
std::vector<QWidget*> addTabPages(TabControl* tabs, const QStringList& captions);

// A window's body that asks for its content's whole size, so a window that
// fits the screen shows it all; the window limits its height only when,
// laid out whole, it would not fit the screen, and the body then scrolls
// inside it while the heading and the buttons around it stay in place.
// The wheel over a list or a number the user is not in scrolls the body.
class ScrollBody : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollBody(QWidget* content, QWidget* parent = nullptr);
    void setContent(QWidget* content);
    // The most height the body asks for; 0 (the default) asks for the whole content.
    void limitHeight(int height);
    int heightLimit() const { return m_limit; }
    QSize sizeHint() const override;
    // As high as it asks to be; as narrow as its content can be.
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QSize contentSize() const;
    // A wheel's notch, in the eighths of a degree it turns.
    static constexpr int WheelNotch = 120;
    int m_limit = 0;
    // What the wheel turned that has not moved the body a whole pixel yet,
    // in pixels times WheelNotch.
    int m_wheelRest = 0;
};

// One button of a menu window: a picture button of at least the menus' size
// that widens with its caption, placed at (row, column) of `grid` on
// `panel`. A null icon gives a caption alone; captions are broken into
// lines by the caller, as tool buttons do not wrap them.
struct MenuButtonSpec {
    QSize minimum{twips(2055), twips(1335)};
    bool bold = true;
};
PictureButton* addMenuButton(QGridLayout* grid, QWidget* panel, const QString& name, const QString& caption,
                             const QIcon& icon, int row, int column, const MenuButtonSpec& spec = {});

// `caption` broken at its blanks into lines no wider than `width` pixels as
// `metrics` (the font the caption is shown in) measures them, for check and
// option boxes, which do not wrap their text themselves: a long caption then
// keeps its box as narrow as the window's other frames. A word wider than
// `width` stands whole on its own line.
QString wrapCaption(const QString& caption, const QFontMetrics& metrics, int width);

// Keeps `w`'s place in its layout while it is hidden: showing it later, as
// an option is ticked or chosen, moves no other control.
void keepPlaceWhenHidden(QWidget* w);

// Paints `widget`'s background in a colour given as &H00BBGGRR&.
void setBackground(QWidget* widget, quint32 bgr);

} // namespace orv::ui
