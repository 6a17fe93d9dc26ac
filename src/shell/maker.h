#pragma once
#include <QString>

namespace shell {
// The maker's support address, quoted in the data-file error messages; the setting "Intern" /
// "SupportAddress" replaces it.
inline const QString DefaultSupportAddress = QStringLiteral("support@dovrane.example");
QString SupportAddress();
}  // namespace shell
