#include "forms/widgets.h"

#include <QMouseEvent>
#include <QPainter>

namespace vsk::forms {

void Label::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void Frame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const QRect border = rect().adjusted(0, metrics.height() / 2, -1, -1);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(border.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(border.adjusted(1, 1, 0, 0));
    if (title().isEmpty())
        return;
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic;
    const QRect caption = metrics.boundingRect(QRect(8, 0, width() - 16, metrics.height()), flags, title())
                              .adjusted(-2, 0, 2, 0);
    painter.fillRect(caption, palette().window());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption.adjusted(2, 0, -2, 0), flags, title());
}

void Frame::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void Frame::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

Shape::Shape(Form form, QPoint from, QPoint to, QColor colour, int width, QWidget* parent)
    : QWidget(parent), form_(form), from_(from), to_(to), colour_(colour), width_(width)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const int pad = width_;
    setGeometry(QRect(from_, to_).normalized().adjusted(-pad, -pad, pad, pad));
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen pen(colour_);
    pen.setWidth(width_);
    painter.setPen(pen);
    const QPoint origin = pos();
    if (form_ == Form::Rectangle)
        painter.drawRect(QRect(from_ - origin, to_ - origin - QPoint(1, 1)));
    else
        painter.drawLine(from_ - origin, to_ - origin);
}

}  // namespace vsk::forms
