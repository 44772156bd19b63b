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
