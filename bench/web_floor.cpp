// SPDX-License-Identifier: MIT
// The floor that the page for web browsers is weighed against (`make bench-web`): a plain Qt
// Widgets program, one window with a button and a line edit, built for browsers against the
// same Qt with Qt's usual flags. It carries the font that the page carries, as Qt built with
// its own fonts would carry those.

#include <QApplication>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Regular.ttf"));
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QPushButton(QStringLiteral("Start")));
    layout->addWidget(new QLineEdit(QStringLiteral("1")));
    window.show();
    return QApplication::exec();
}
