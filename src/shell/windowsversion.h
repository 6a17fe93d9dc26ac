#pragma once
#include <QString>

namespace shell {
// The template with "%M%", "%m%", "%Bd%", "%Sp%", "%Pf%", "%PfT%" and "%Sz%" replaced by the
// running system's version record.
QString WindowsVersionText(const QString& templateText);
}
