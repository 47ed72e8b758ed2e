// SPDX-License-Identifier: MIT
#include "ControlPanel.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <limits>

#include "AccessibleInterfaces.h"
#include "GuardedHandler.h"
#include "ProgramFont.h"

TControl_Panel* Control_Panel = nullptr;

namespace {

// Logical pixels: the desktop's scale factor multiplies them all alike.
constexpr int kLeft = 85, kTop = 88, kClientWidth = 406, kClientHeight = 108;

QPushButton* MakeButton(QWidget* parent, const char* caption, QRect place)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setGeometry(place);
    button->setAutoDefault(false);
    return button;
}

QLineEdit* MakeEdit(QWidget* parent, const char* text, QRect place, const char* accessibleName)
{
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(std::numeric_limits<int>::max()); // any text, however long
    edit->setText(QString::fromLatin1(text));
    edit->setGeometry(place);
    edit->setAccessibleName(QString::fromLatin1(accessibleName));
    return edit;
}

// A label is sized to its caption.
QLabel* MakeLabel(QWidget* parent, const char* caption, QPoint place)
{
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setFont(ProgramFont(15));
    label->move(place);
    label->adjustSize();
    return label;
}

// Captions beside each other keep at least this many pixels of space between them, so that
// they read as two words.
constexpr int kCaptionGap = 3;

// The widest a label may be: up to the next label to its right on the same rows, less the
// space between captions, or up to the panel's edge.
int RoomOf(const QLabel* label, const QList<QLabel*>& labels, int panelWidth)
{
    const QRect place = label->geometry();
    int room = panelWidth - place.left();
    for (const QLabel* other : labels) {
        const QRect beside = other->geometry();
        const bool sameRows = beside.top() <= place.bottom() && place.top() <= beside.bottom();
        if (other != label && sameRows && beside.left() > place.left())
            room = std::min(room, beside.left() - place.left() - kCaptionGap);
    }
    return room;
}

// Fonts other than the designed one draw some captions wider ("Circle Radius" in DejaVu Sans
// would run into "x"). Such a caption is narrowed, never lowered: it keeps its character
// height. Its letters are first drawn closer together, by up to a pixel, which the font's
// glyphs serve as they are; only beyond that are they stretched narrower, which needs glyphs
// of their own.
void NarrowToFit(QLabel* label, int room)
{
    if (label->sizeHint().width() <= room)
        return;
    QFont font = label->font();
    const auto fits = [&] {
        label->setFont(font);
        return label->sizeHint().width() <= room;
    };
    bool narrow = false;
    for (int tenths = 1; tenths <= 10 && !narrow; ++tenths) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, -0.1 * tenths);
        narrow = fits();
    }
    for (int stretch = 99; stretch >= 50 && !narrow; --stretch) {
        font.setStretch(stretch);
        narrow = fits();
    }
    label->adjustSize();
}

} // namespace

TControl_Panel::TControl_Panel()
{
    // Before any control is made: screen readers are to find the fields and the surface
    // through the program's own interfaces.
    InstallAccessibleInterfaces();
    setWindowTitle(QStringLiteral("Control panel"));
    setFont(ProgramFont(10));
    move(kLeft, kTop);
    resize(kClientWidth, kClientHeight);
    CreateComponents();
    BindEvents();
    Guarded([this] { SetDrawCaption(this); });
}

TControl_Panel::~TControl_Panel()
{
    // The widget's own destructor moves the focus away, after this part is gone.
    disconnect(qApp, &QApplication::focusChanged, this, &TControl_Panel::EditLeft);
}

void TControl_Panel::CreateComponents()
{
    Start_Button = MakeButton(this, "Start", QRect(78, 13, 59, 27));
    Button1 = MakeButton(this, "Exit", QRect(150, 13, 59, 27));
    StaticText5 = MakeLabel(this, "Scale", QPoint(228, 7));
    EditX1 = MakeEdit(this, "-1", QRect(221, 46, 40, 21), "x left edge");
    EditX2 = MakeEdit(this, "9", QRect(273, 46, 40, 21), "x right edge");
    EditY1 = MakeEdit(this, "-0.5", QRect(221, 72, 40, 21), "y bottom edge");
    EditY2 = MakeEdit(this, "", QRect(273, 72, 40, 21), "y top edge");
    EditY2->setEnabled(false);
    ShowTopEdge(QStringLiteral("2.95"));
    StaticText2 = MakeLabel(this, "x", QPoint(202, 46));
    StaticText7 = MakeLabel(this, "y", QPoint(202, 72));
    StaticText1 = MakeLabel(this, "Circle Radius", QPoint(105, 46));
    EditR = MakeEdit(this, "1", QRect(137, 72, 46, 21), "Circle Radius");
    Button2 = MakeButton(this, "Setting", QRect(7, 13, 60, 27));

    TrackBar1 = new QSlider(Qt::Vertical, this);
    TrackBar1->setGeometry(320, 20, 45, 85);
    TrackBar1->setRange(1, 10);
    TrackBar1->setValue(1);
    TrackBar1->setSingleStep(1);
    TrackBar1->setPageStep(2);
    TrackBar1->setTickPosition(QSlider::TicksRight);
    TrackBar1->setTickInterval(1);
    // Position 1, the fastest, at the top; the keys move the thumb the way it looks.
    TrackBar1->setInvertedAppearance(true);
    TrackBar1->setInvertedControls(true);
    TrackBar1->setAccessibleName(QStringLiteral("Speed"));
    TrackBar1->setAccessibleDescription(QStringLiteral("1 is the fastest (max), 10 the slowest (min)"));

    StaticText3 = MakeLabel(this, "Speed", QPoint(316, 7));
    StaticText4 = MakeLabel(this, "max", QPoint(360, 23));
    StaticText6 = MakeLabel(this, "min", QPoint(360, 88));
    // Screen readers say a tied label in place of its control's name; "x" and "y" alone
    // would say less than the edge fields' names, so only these two are tied.
    StaticText1->setBuddy(EditR);
    StaticText3->setBuddy(TrackBar1);
    const QList<QLabel*> labels{StaticText5, StaticText2, StaticText7, StaticText1, StaticText3, StaticText4, StaticText6};
    for (QLabel* label : labels)
        NarrowToFit(label, RoomOf(label, labels, kClientWidth));

    Timer1 = new QTimer(this);
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(1000);
    Timer1->start();
}

void TControl_Panel::BindEvents()
{
    connect(Start_Button, &QPushButton::clicked, this, [this] { Guarded([this] { Roll(Start_Button); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Exit(Button1); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { Guarded([this] { CircleDraw(Button2); }); });
    connect(Timer1, &QTimer::timeout, this, [this] { Guarded([this] { Timer1Timer(Timer1); }); });
    connect(qApp, &QApplication::focusChanged, this, &TControl_Panel::EditLeft);
}

// The exit event of an edge field: the focus passes from it to another control of this
// window (not to another window, and not away from the program).
void TControl_Panel::EditLeft(QWidget* left, QWidget* focused)
{
    if (focused == nullptr || focused->window() != this)
        return;
    if (left == EditX1 || left == EditX2 || left == EditY1)
        Guarded([this, left] { SetY2(left); });
}
