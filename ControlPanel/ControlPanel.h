// SPDX-License-Identifier: MIT
#pragma once

// The control panel: the program's only input window, with the world window's edge
// fields, the wheel radius, the speed track bar, three buttons and the pacing timer.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTimer;

class TControl_Panel : public QWidget {
    Q_OBJECT
public:
    TControl_Panel();
    ~TControl_Panel() override;

    // Components, in creation order (which is also the focus order of those that take it).
    QPushButton* Start_Button;
    QPushButton* Button1;   // "Exit"
    QLabel* StaticText5;    // "Scale"
    QLineEdit* EditX1;      // left edge
    QLineEdit* EditX2;      // right edge
    QLineEdit* EditY1;      // bottom edge
    QLineEdit* EditY2;      // top edge, computed, disabled
    QLabel* StaticText2;    // "x"
    QLabel* StaticText7;    // "y"
    QLabel* StaticText1;    // "Circle Radius"
    QLineEdit* EditR;       // wheel radius
    QPushButton* Button2;   // "Setting"
    QSlider* TrackBar1;     // speed, 1 ("max", top) to 10 ("min", bottom)
    QLabel* StaticText3;    // "Speed"
    QLabel* StaticText4;    // "max"
    QLabel* StaticText6;    // "min"
    QTimer* Timer1;

    // Event handlers; each runs under the guard.
    void Roll(QObject* Sender);           // click on "Start"
    void Exit(QObject* Sender);           // click on "Exit"
    void SetY2(QObject* Sender);          // focus leaves an edge field for another control
    void CircleDraw(QObject* Sender);     // click on "Setting"
    void SetDrawCaption(QObject* Sender); // the panel's creation
    void Timer1Timer(QObject* Sender);    // tick of Timer1

private:
    // Setting and Start: the four edges and the radius from their fields, and the mapping.
    void ReadWorldWindowAndRadius();
    void ShowTopEdge(const QString& text);

    void CreateComponents();
    void BindEvents();
    void EditLeft(QWidget* left, QWidget* focused);
};

// The one control panel, created at start-up and living until the program ends.
extern TControl_Panel* Control_Panel;
