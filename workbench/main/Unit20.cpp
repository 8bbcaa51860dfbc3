/*
 * Shows a frameless about box that closes on the first key, mouse button, pointer move or timer
 * expiry. ShowSplash arms a single-shot timer and shows the box modally, and FormShow fills in the
 * program folder and centres the box. Every closing path ends in closeBox, which stops the timer
 * before closing. An event filter on the panel and its labels swallows their mouse button events,
 * and only a release on the panel closes the box.
 */
#include "Unit20.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include "icon.h"
#include "platform/platform.h"
#include "qt_text.h"

namespace tarnix {

TAboutBox* AboutBox = nullptr;

namespace {

// The splash stays up for at most ten seconds.
constexpr int SplashMilliseconds = 10000;

QLabel* placeLabel(QLabel* label, QWidget* parent, int x, int y)
{
    label->setParent(parent);
    label->move(x, y);
    // adjustSize fits the label to its text after it has been moved into place.
    label->adjustSize();
    return label;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : Form("AboutBox", parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowIcon(tarnixIcon());
    setFocusPolicy(Qt::StrongFocus);
    createControls();
    Timer1 = make<QTimer>("Timer1", this);
    // Single-shot, so one timeout closes the box once.
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TAboutBox::Timer1Timer);
}

void TAboutBox::createControls()
{
    auto* surface = new QWidget(this);
    surface->setMouseTracking(true);
    // Tracking on both the surface and the box lets a pointer move with no button held reach
    // mouseMoveEvent and close the box.
    setMouseTracking(true);
    setCentralWidget(surface);
    setFixedSize(367, 218);

    Panel1 = make<QFrame>("Panel1", surface);
    Panel1->setGeometry(10, 10, 346, 198);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(2);
    // Mouse button events on the panel go through eventFilter first.
    Panel1->installEventFilter(this);

    ProductName = placeLabel(make<QLabel>("ProductName", literal("Tarnix - экспертные системы")), Panel1, 5, 20);
    QFont bold = ProductName->font();
    bold.setBold(true);
    bold.setPixelSize(20);
    ProductName->setFont(bold);
    // Resized again because the larger bold font no longer fits the earlier size.
    ProductName->adjustSize();

    Image1 = make<QLabel>("Image1", Panel1);
    Image1->setGeometry(20, 49, 40, 41);
    Image1->setPixmap(tarnixPixmap(32));
    Image1->setAlignment(Qt::AlignCenter);

    Version = placeLabel(make<QLabel>("Version", literal("версия  1.02 ")), Panel1, 116, 71);
    // Where the settings file and the exchange files are: the program's folder, or the user's own
    // when the program's cannot be written (filled in at each showing).
    ProgramFolder = make<QLabel>("ProgramFolder", Panel1);
    // Given a fixed width, because its text is filled in later and elided to that width.
    ProgramFolder->setGeometry(74, 98, 262, 20);
    Copyright = placeLabel(make<QLabel>("Copyright", literal("Свободно для обучения и исследований")), Panel1, 74, 130);
    Comments = make<QLabel>("Comments", literal("Вопросы и отзывы: команда Tarnix, tarnix@example.org"));
    Comments->setParent(Panel1);
    Comments->setWordWrap(true);
    Comments->setGeometry(130, 152, 206, 40);

    // Clicks on the labels and the picture do nothing: they must not reach the panel.
    for (QLabel* label : {ProductName, Image1, Version, ProgramFolder, Copyright, Comments})
        label->installEventFilter(this);
}

void TAboutBox::ShowSplash()
{
    // The interval is set and the timer restarted at each showing, so every splash gets the full
    // time.
    Timer1->setInterval(SplashMilliseconds);
    Timer1->start();
    ShowModal();
}

void TAboutBox::FormShow()
{
    const QString folder = QString::fromUtf8(platform::programDirSystemName());
    // Eliding the middle keeps both ends of a long path visible, and the tooltip holds the full
    // path.
    ProgramFolder->setText(ProgramFolder->fontMetrics().elidedText(literal("Папка программы: ") + folder,
                                                                   Qt::ElideMiddle, ProgramFolder->width()));
    ProgramFolder->setToolTip(folder);
    placeOnScreen();
}

void TAboutBox::placeOnScreen()
{
    centreOnDesktop();
}

void TAboutBox::closeBox()
{
    // Stopped so that no pending timeout calls closeBox after the box has closed.
    Timer1->stop();
    Close();
}

void TAboutBox::Timer1Timer() { closeBox(); }
void TAboutBox::FormKeyDown() { closeBox(); }
void TAboutBox::FormKeyPress() { closeBox(); }
void TAboutBox::FormMouseDown() { closeBox(); }
void TAboutBox::FormMouseMove() { closeBox(); }
void TAboutBox::FormClick() { closeBox(); }
void TAboutBox::FormDblClick() { closeBox(); }
void TAboutBox::Panel1Click() { closeBox(); }

void TAboutBox::keyPressEvent(QKeyEvent* event)
{
    // Keys that produce text go to FormKeyPress and the others, such as a lone Shift, to
    // FormKeyDown; both close the box.
    if (!event->text().isEmpty())
        FormKeyPress();
    else
        FormKeyDown();
}

// A release also closes, so a key already held when the box appears still closes it.
void TAboutBox::keyReleaseEvent(QKeyEvent*) { FormKeyDown(); }
void TAboutBox::mousePressEvent(QMouseEvent*) { FormMouseDown(); }
void TAboutBox::mouseReleaseEvent(QMouseEvent*) { FormClick(); }
void TAboutBox::mouseDoubleClickEvent(QMouseEvent*) { FormDblClick(); }
void TAboutBox::mouseMoveEvent(QMouseEvent*) { FormMouseMove(); }

bool TAboutBox::eventFilter(QObject* watched, QEvent* event)
{
    const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
                       event->type() == QEvent::MouseButtonDblClick;
    // Everything but mouse button events goes on to Form.
    if (!mouse)
        return Form::eventFilter(watched, event);
    if (watched == Panel1 && event->type() == QEvent::MouseButtonRelease)
        Panel1Click();
    // Mouse button events on the watched widgets are consumed, so none reaches the box's own mouse
    // handlers.
    return true;
}

}  // namespace tarnix
