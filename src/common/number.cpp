#include "common/number.h"

#include <QLocale>
#include <QString>

namespace plovix {

std::string Number::text() const {
    if (!m_is_fraction) return std::to_string(m_whole);
    if (std::isfinite(m_fraction) && m_fraction == std::floor(m_fraction) && std::fabs(m_fraction) < 1e16)
        return std::to_string(static_cast<std::int64_t>(m_fraction)) + ".0";
    // The shortest text that reads back to the same value.
    return QString::number(m_fraction, 'g', QLocale::FloatingPointShortest).toStdString();
}

}  // namespace plovix
