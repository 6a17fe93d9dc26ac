#include "platform/keystring.h"

#include <algorithm>
#include <optional>

namespace platform {

namespace {

struct Name {
    const char* text;
    NamedKey key;
};

constexpr Name kNames[] = {
    {"ENTER", NamedKey::Enter},       {"TAB", NamedKey::Tab},           {"ESC", NamedKey::Escape},
    {"ESCAPE", NamedKey::Escape},     {"BS", NamedKey::Backspace},      {"BKSP", NamedKey::Backspace},
    {"BACKSPACE", NamedKey::Backspace}, {"DEL", NamedKey::Delete},      {"DELETE", NamedKey::Delete},
    {"INS", NamedKey::Insert},        {"INSERT", NamedKey::Insert},     {"HOME", NamedKey::Home},
    {"END", NamedKey::End},           {"PGUP", NamedKey::PageUp},       {"PGDN", NamedKey::PageDown},
    {"UP", NamedKey::Up},             {"DOWN", NamedKey::Down},         {"LEFT", NamedKey::Left},
    {"RIGHT", NamedKey::Right},       {"CAPSLOCK", NamedKey::CapsLock}, {"NUMLOCK", NamedKey::NumLock},
    {"SCROLLLOCK", NamedKey::ScrollLock}, {"BREAK", NamedKey::Break},   {"PRTSC", NamedKey::PrintScreen},
    {"HELP", NamedKey::Help},
};

std::optional<NamedKey> KeyNamed(const QString& name) {
    const QString upper = name.toUpper();
    for (const Name& n : kNames)
        if (upper == QLatin1String(n.text)) return n.key;
    if (upper.size() >= 2 && upper.size() <= 3 && upper.at(0) == QLatin1Char('F')) {
        bool ok = false;
        const int f = upper.mid(1).toInt(&ok);
        if (ok && f >= 1 && f <= 16 && upper.at(1) != QLatin1Char('0'))
            return NamedKey(int(NamedKey::F1) + f - 1);
    }
    return std::nullopt;
}

// A key stroke: one named key or one character, pressed and released.
struct Stroke {
    NamedKey key = NamedKey::Char;
    char32_t ch = 0;
};

class Parser {
public:
    explicit Parser(const QString& keys) : m_text(keys.toStdU32String()) {}

    KeyStringResult Run() {
        KeyStringResult r;
        const bool ok = Sequence(0) && (m_pos == m_text.size() || Fail("\")\" without \"(\""));
        if (!ok) {
            r.error = m_error;
            return r;
        }
        r.ok = true;
        r.events = std::move(m_events);
        return r;
    }

private:
    // Items up to the end, or up to the ")" that closes a group at `depth` > 0.
    bool Sequence(int depth) {
        while (m_pos < m_text.size()) {
            if (m_text[m_pos] == U')') return true;  // the caller takes it, or reports it when unopened
            if (!Item()) return false;
        }
        if (depth > 0) return Fail("\"(\" without \")\"");
        return true;
    }

    // One item with the modifiers written before it.
    bool Item() {
        std::vector<NamedKey> held;
        while (m_pos < m_text.size()) {
            const char32_t c = m_text[m_pos];
            const NamedKey mod = c == U'+' ? NamedKey::Shift : c == U'^' ? NamedKey::Control
                                 : c == U'%' ? NamedKey::Alt : NamedKey::Char;
            if (mod == NamedKey::Char) break;
            if (!IsHeld(mod) && std::find(held.begin(), held.end(), mod) == held.end()) held.push_back(mod);
            ++m_pos;
        }
        if (m_pos >= m_text.size()) return Fail("a modifier (+ ^ %) with nothing after it");
        for (NamedKey k : held) Press(k, true);
        m_held.insert(m_held.end(), held.begin(), held.end());
        bool ok = true;
        const char32_t c = m_text[m_pos];
        if (c == U'(') {
            // Each group is one level of recursion here: the nesting is bounded well within the stack.
            if (m_depth >= MaxGroupDepth) {
                ok = Fail("groups nested more than 100 deep");
            } else {
                ++m_pos;
                ++m_depth;
                ok = Sequence(m_depth);
                --m_depth;
                if (ok) ++m_pos;  // the ")"
            }
        } else if (c == U'{') {
            ok = Braces();
        } else if (c == U'}') {
            ok = Fail("\"}\" without \"{\"");
        } else if (c == U')') {
            ok = Fail("\")\" without \"(\"");
        } else {
            ++m_pos;
            if (c == U'~') {
                ok = Strokes({NamedKey::Enter, 0}, 1);
            } else if (c == U'\r' && m_pos < m_text.size() && m_text[m_pos] == U'\n') {
                ++m_pos;  // CR LF is one line break
                ok = Strokes({NamedKey::Enter, 0}, 1);
            } else {
                ok = Character(c, 1);
            }
        }
        m_held.resize(m_held.size() - held.size());
        for (auto it = held.rbegin(); it != held.rend(); ++it) Press(*it, false);
        return ok;
    }

    // "{name}" or "{name count}"; the first character after "{" always belongs to the name, so
    // "{}}" and "{{}" are the braces themselves.
    bool Braces() {
        const size_t open = m_pos;
        ++m_pos;
        if (m_pos >= m_text.size()) return Fail("\"{\" without \"}\"", open);
        size_t end = m_pos + 1;
        while (end < m_text.size() && m_text[end] != U'}' && m_text[end] != U' ') ++end;
        if (end >= m_text.size()) return Fail("\"{\" without \"}\"", open);
        const std::u32string nameChars = m_text.substr(size_t(m_pos), size_t(end - m_pos));
        int count = 1;
        if (m_text[end] == U' ') {
            size_t close = end + 1;
            while (close < m_text.size() && m_text[close] != U'}') ++close;
            if (close >= m_text.size()) return Fail("\"{\" without \"}\"", open);
            const QString digits = QString::fromStdU32String(m_text.substr(size_t(end + 1), size_t(close - end - 1)));
            bool ok = !digits.isEmpty();
            for (QChar d : digits) ok = ok && d >= QLatin1Char('0') && d <= QLatin1Char('9');
            count = ok && digits.size() <= 4 ? digits.toInt() : -1;
            if (!ok) return Fail("a repeat count that is not a number", end + 1);
            if (count < 0 || count > MaxRepeat) return Fail("a repeat count above 1000", end + 1);
            end = close;
        }
        m_pos = end + 1;
        if (nameChars.size() == 1) return Character(nameChars[0], count);
        const QString name = QString::fromStdU32String(nameChars);
        const auto key = KeyNamed(name);
        if (!key) return Fail("an unknown key name", open + 1);
        return Strokes({*key, 0}, count);
    }

    bool Character(char32_t c, int count) {
        if (c == U'\r' || c == U'\n') return Strokes({NamedKey::Enter, 0}, count);  // a line break is Enter
        if (c == U'\t') return Strokes({NamedKey::Tab, 0}, count);
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return Fail("a control character that no key types", m_pos - 1);
        return Strokes({NamedKey::Char, c}, count);
    }

    bool Strokes(Stroke s, int count) {
        m_strokes += count;
        if (m_strokes > MaxKeyStrokes) return Fail("more than 100000 key strokes");
        for (int i = 0; i < count; ++i) {
            m_events.push_back({s.key, s.ch, true});
            m_events.push_back({s.key, s.ch, false});
        }
        return true;
    }

    void Press(NamedKey k, bool down) { m_events.push_back({k, 0, down}); }
    bool IsHeld(NamedKey k) const { return std::find(m_held.begin(), m_held.end(), k) != m_held.end(); }

    bool Fail(const char* why, size_t at = std::u32string::npos) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("%1 at character %2").arg(QLatin1String(why)).arg(qulonglong((at == std::u32string::npos ? m_pos : at) + 1));
        return false;
    }

    std::u32string m_text;
    size_t m_pos = 0;
    std::vector<KeyEvent> m_events;
    std::vector<NamedKey> m_held;
    int m_depth = 0;  // groups open at m_pos
    int m_strokes = 0;
    QString m_error;
};

}  // namespace

KeyStringResult ParseKeyString(const QString& keys) { return Parser(keys).Run(); }

}  // namespace platform
