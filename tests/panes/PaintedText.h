#pragma once
// The texts a widget paints, in the order it paints them: the widget is
// rendered onto a device whose paint engine keeps every text item and draws
// nothing.

#include <QApplication>
#include <QHelpEvent>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRegularExpression>
#include <QString>
#include <QTest>
#include <QTextItem>
#include <QToolTip>
#include <QWidget>

#include <string>

class CTextRecordingDevice : public QPaintDevice {
public:
    explicit CTextRecordingDevice(QSize size) : m_size(size) {}

    QPaintEngine* paintEngine() const override { return &m_engine; }
    QString Texts() const { return m_engine.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmWidthMM: return m_size.width() * 254 / 960;
        case PdmHeightMM: return m_size.height() * 254 / 960;
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    struct Engine : QPaintEngine {
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { texts += item.text(); }
        Type type() const override { return QPaintEngine::User; }
        QString texts;
    };
    QSize m_size;
    mutable Engine m_engine;
};

// Everything widget paints, its texts joined in painting order.
inline QString PaintedTexts(QWidget& widget)
{
    CTextRecordingDevice device(widget.size());
    widget.render(&device);
    return device.Texts();
}

// Whether painted holds a number cut to its column: its first digits, maybe
// more digits, the ellipsis and its exponent.
inline bool HoldsCutNumber(const QString& painted, const QString& firstDigits, const QString& exponent)
{
    const QRegularExpression cut(QRegularExpression::escape(firstDigits) + QStringLiteral("[0-9]*\u2026") +
                                 QRegularExpression::escape(exponent));
    return cut.match(painted).hasMatch();
}

// The tooltip that a pause of the mouse at pos of viewport shows (empty for none).
inline std::string ToolTipAt(QWidget& viewport, QPoint pos)
{
    if (QToolTip::isVisible()) {
        QToolTip::hideText();
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000))
            return "(the tooltip before stays)";
    }
    QHelpEvent event(QEvent::ToolTip, pos, viewport.mapToGlobal(pos));
    QApplication::sendEvent(&viewport, &event);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return text.toStdString();
}
