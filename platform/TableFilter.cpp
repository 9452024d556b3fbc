/*
 * Turns a filter text into an SQL condition with "?" placeholders and the list of values to bind
 * to them. A recursive descent parser reads one token ahead: OR groups hold AND groups, which hold
 * negations, then parentheses or single comparisons, and each level returns its finished SQL to
 * the one above. Literals never enter the SQL but are collected in one shared result, so its
 * pieces must be built in the order they appear in the text. Every syntax or conversion error ends
 * the parse with an exception that quotes the filter. A separate helper goes the other way and
 * quotes a value for use inside a filter text.
 */
#include "platform/TableFilter.h"

#include "platform/DbStorage.h"
#include "platform/EngineError.h"
#include "platform/FieldValue.h"

#include <QRegularExpression>

namespace TableFilter {

namespace {

// Deeper nesting is no filter a person writes, and would exhaust the stack.
constexpr int MaxFilterNesting = 16;

enum class TToken { Word, Quoted, Number, Operator, Open, Close, End };

// Text holds the content as the parser needs it: quotes and brackets are stripped, doubled quotes
// are single. Position is the zero-based start of the token in the filter.
struct TLexeme {
    TToken Kind = TToken::End;
    QString Text;
    qsizetype Position = 0;
};

// Def is set for a Field only and points into the table definition; Text is filled for a Literal
// only.
struct TOperand {
    enum Kind { Field, Literal, Null } Type = Literal;
    const TFieldDef* Def = nullptr;
    QString Text;          // literal text
    bool Quoted = false;
    bool Keyword = false;  // TRUE or FALSE
};

// Good for one parse: Parse moves the result out. The filter text and the table definition are
// held by reference and must outlive the parser.
class TParser {
public:
    TParser(const QString& text, const TTableDef& table, bool caseInsensitive, bool partialCompare)
        : FText(text), FTable(table), FCaseInsensitive(caseInsensitive), FPartialCompare(partialCompare)
    {
        // Every grammar method expects FToken to be the first token not yet consumed, and leaves
        // it so. The first token may already be bad, so the constructor can throw.
        Advance();
    }

    TSqlCondition Parse()
    {
        FResult.Sql = Expression();
        // A complete expression may be followed by nothing: in "A=1 B=2" the expression ends
        // before B, which is reported here.
        if (FToken.Kind != TToken::End)
            Fail(QStringLiteral("unexpected \"%1\"").arg(FToken.Text));
        return std::move(FResult);
    }

private:
    [[noreturn]] void Fail(const QString& problem) const
    {
        // The position is that of the current token, not of FPos, and is counted from 1 for the
        // reader.
        throw EDatabaseError(QStringLiteral("Invalid filter \"%1\": %2 at position %3")
                                 .arg(FText, problem).arg(FToken.Position + 1));
    }

    bool IsWord(const char* word) const
    {
        // Quoted tokens never match, so 'NULL' or "AND" in quotes stay plain texts.
        return FToken.Kind == TToken::Word && FToken.Text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    void Advance()
    {
        while (FPos < FText.size() && FText[FPos].isSpace())
            ++FPos;
        // The fresh token has the kind End, which is what remains when the text has run out. Its
        // position is set before reading, so that a failure inside the token points at its start.
        FToken = TLexeme{};
        FToken.Position = FPos;
        if (FPos >= FText.size())
            return;
        const QChar c = FText[FPos];
        if (c == QLatin1Char('"') || c == QLatin1Char('\''))
            ReadQuoted(c);
        else if (c == QLatin1Char('['))
            ReadBracketed();
        else if (c == QLatin1Char('('))
            Single(TToken::Open);
        else if (c == QLatin1Char(')'))
            Single(TToken::Close);
        else if (QStringLiteral("=<>!").contains(c))
            ReadOperator();
        else if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.'))
            ReadWord();
        else
            Fail(QStringLiteral("unexpected character \"%1\"").arg(c));
    }

    void Single(TToken kind)
    {
        FToken.Kind = kind;
        FToken.Text = FText.mid(FPos++, 1);
    }

    void ReadQuoted(QChar quote)
    {
        FToken.Kind = TToken::Quoted;
        for (++FPos; FPos < FText.size(); ++FPos) {
            if (FText[FPos] == quote) {
                // A doubled quote stands for one: "a""b" reads as a"b. The other kind of quote is
                // a plain character in between.
                if (FPos + 1 < FText.size() && FText[FPos + 1] == quote) {
                    FToken.Text += quote;
                    ++FPos;
                    continue;
                }
                ++FPos;
                return;
            }
            FToken.Text += FText[FPos];
        }
        Fail(QStringLiteral("the text is not closed by %1").arg(quote));
    }

    // Brackets allow field names with blanks or other characters at which ReadWord would stop,
    // such as [Last Name].
    void ReadBracketed()
    {
        const qsizetype end = FText.indexOf(QLatin1Char(']'), FPos);
        if (end < 0)
            Fail(QStringLiteral("the field name is not closed by ]"));
        FToken.Kind = TToken::Word;
        FToken.Text = FText.mid(FPos + 1, end - FPos - 1);
        FPos = end + 1;
    }

    void ReadOperator()
    {
        // The first match wins, so the two-character operators must come first; otherwise "<="
        // would be read as "<" and leave a stray "=".
        static const QStringList operators = {QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("<="),
                                              QStringLiteral(">="), QStringLiteral("="), QStringLiteral("<"),
                                              QStringLiteral(">")};
        for (const QString& op : operators) {
            if (FText.mid(FPos, op.size()) == op) {
                FToken.Kind = TToken::Operator;
                // Both spellings of "not equal" become one, so the later steps test for "<>" only.
                FToken.Text = op == QLatin1String("!=") ? QStringLiteral("<>") : op;
                FPos += op.size();
                return;
            }
        }
        // Reached only by a "!" without "=" after it.
        Fail(QStringLiteral("unknown operator"));
    }

    void ReadWord()
    {
        static const QRegularExpression number(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)$"));
        const qsizetype start = FPos;
        // The first character is taken unchecked because a minus is accepted only there. So "-5"
        // is one number, while "A-1" splits into "A" and "-1".
        ++FPos;
        while (FPos < FText.size() && (FText[FPos].isLetterOrNumber() || FText[FPos] == QLatin1Char('_') || FText[FPos] == QLatin1Char('.')))
            ++FPos;
        FToken.Text = FText.mid(start, FPos - start);
        // "12", "-3", "5." and ".5" are numbers; "1A" is a word and so may name a field.
        FToken.Kind = number.match(FToken.Text).hasMatch() ? TToken::Number : TToken::Word;
        if (FToken.Kind == TToken::Word && !FToken.Text[0].isLetterOrNumber() && FToken.Text[0] != QLatin1Char('_'))
            Fail(QStringLiteral("unexpected \"%1\"").arg(FToken.Text));
    }

    QByteArray Expression()
    {
        // OR binds loosest: A=1 OR B=2 AND C=3 is read as A=1 OR (B=2 AND C=3). Joined puts
        // parentheses around every group of two or more terms, so the SQL keeps that grouping.
        QByteArrayList terms{Conjunction()};
        while (IsWord("OR")) {
            Advance();
            terms << Conjunction();
        }
        return Joined(terms, " OR ");
    }

    QByteArray Conjunction()
    {
        QByteArrayList terms{Negation()};
        while (IsWord("AND")) {
            Advance();
            terms << Negation();
        }
        return Joined(terms, " AND ");
    }

    // NOTs in a row cancel in pairs, so a long row of them stays one level.
    QByteArray Negation()
    {
        bool negated = false;
        while (IsWord("NOT")) {
            Advance();
            negated = !negated;
        }
        // NOT covers just the next comparison or parenthesis: in NOT A=1 AND B=2 only A=1 is
        // negated.
        const QByteArray sql = Primary();
        return negated ? "(NOT " + sql + ")" : sql;
    }

    QByteArray Primary()
    {
        if (FToken.Kind != TToken::Open)
            return Comparison();
        // Parentheses are the only way back into Expression, so this limit bounds the recursion.
        // The count drops again at each ")", so groups side by side do not add up; only the 17th
        // level inside one another fails.
        if (++FDepth > MaxFilterNesting)
            Fail(QStringLiteral("more than %1 nested parentheses").arg(MaxFilterNesting));
        Advance();
        QByteArray sql = Expression();
        if (FToken.Kind != TToken::Close)
            Fail(QStringLiteral("a \")\" is missing"));
        Advance();
        --FDepth;
        return sql;
    }

    // Terms joined in a balanced tree of groups: the engine's parser and
    // expression depth stay small however many terms a filter has.
    static QByteArray Joined(const QByteArrayList& terms, const QByteArray& op)
    {
        if (terms.size() == 1)
            return terms.front();
        QByteArray sql;
        AppendJoined(sql, terms, 0, terms.size(), op);
        return sql;
    }

    // Covers the terms from "from" up to but not including "to". With 20 terms the range is split
    // into 10 and 10, and each of these into 5 and 5, which are written flat. The order of the
    // terms never changes, as the placeholders in them must stay in step with the bound values.
    static void AppendJoined(QByteArray& sql, const QByteArrayList& terms, qsizetype from, qsizetype to, const QByteArray& op)
    {
        constexpr qsizetype flatTerms = 8;
        sql += '(';
        if (to - from <= flatTerms) {
            for (qsizetype i = from; i < to; ++i)
                sql += (i > from ? op : QByteArray()) + terms[i];
        } else {
            const qsizetype middle = from + (to - from) / 2;
            AppendJoined(sql, terms, from, middle, op);
            sql += op;
            AppendJoined(sql, terms, middle, to, op);
        }
        sql += ')';
    }

    // Consumes exactly one token. The checks run before Advance, so their messages point at the
    // operand itself.
    TOperand Operand()
    {
        TOperand operand;
        switch (FToken.Kind) {
        case TToken::Quoted:
            operand.Text = FToken.Text;
            operand.Quoted = true;
            break;
        case TToken::Number:
            operand.Text = FToken.Text;
            break;
        case TToken::Word:
            if (IsWord("NULL")) {
                operand.Type = TOperand::Null;
            } else if (IsWord("TRUE") || IsWord("FALSE")) {
                operand.Text = FToken.Text;
                operand.Keyword = true;
            } else {
                operand.Type = TOperand::Field;
                operand.Def = FindField(FToken.Text);
                if (!operand.Def)
                    Fail(QStringLiteral("the table has no field \"%1\"").arg(FToken.Text));
                if (operand.Def->Type == TFieldType::Blob)
                    Fail(QStringLiteral("the blob field \"%1\" cannot be compared").arg(FToken.Text));
            }
            break;
        default:
            Fail(FToken.Kind == TToken::End ? QStringLiteral("a value is missing") : QStringLiteral("unexpected \"%1\"").arg(FToken.Text));
        }
        Advance();
        return operand;
    }

    QByteArray Comparison()
    {
        TOperand left = Operand();
        if (IsWord("IS")) {
            Advance();
            const bool negated = IsWord("NOT");
            if (negated)
                Advance();
            if (!IsWord("NULL"))
                Fail(QStringLiteral("NULL is missing after IS"));
            Advance();
            return NullTest(left, negated);
        }
        if (FToken.Kind != TToken::Operator)
            Fail(FToken.Kind == TToken::End ? QStringLiteral("a comparison is missing") : QStringLiteral("unexpected \"%1\"").arg(FToken.Text));
        QString op = FToken.Text;
        Advance();
        TOperand right = Operand();
        // In SQL a comparison with NULL is never true, so = and <> become IS NULL and IS NOT NULL,
        // whichever side NULL stands on.
        if (left.Type == TOperand::Null || right.Type == TOperand::Null) {
            if (op != QLatin1String("=") && op != QLatin1String("<>"))
                Fail(QStringLiteral("NULL can only be compared with = or <>"));
            return NullTest(left.Type == TOperand::Null ? right : left, op == QLatin1String("<>"));
        }
        // Compare expects the field on the left if there is one: 5 < A becomes A > 5. Nothing is
        // bound yet, so the swap cannot upset the order of the values.
        if (left.Type != TOperand::Field && right.Type == TOperand::Field) {
            std::swap(left, right);
            op = Mirrored(op);
        }
        return Compare(left, op, right);
    }

    // Swaps the direction, it does not negate: "<" becomes ">", not ">=". The operators = and <>
    // read the same from both sides.
    static QString Mirrored(const QString& op)
    {
        if (op == QLatin1String("<")) return QStringLiteral(">");
        if (op == QLatin1String(">")) return QStringLiteral("<");
        if (op == QLatin1String("<=")) return QStringLiteral(">=");
        if (op == QLatin1String(">=")) return QStringLiteral("<=");
        return op;
    }

    QByteArray NullTest(const TOperand& operand, bool negated)
    {
        if (operand.Type != TOperand::Field)
            return negated ? "1" : "0";
        // Tests the bare column, since the COALESCE of FieldSql would hide the NULL. For a text
        // field = NULL therefore finds only NULLs, while = "" finds NULLs and empty texts.
        return TDbStorage::Quote(operand.Def->Name) + (negated ? " IS NOT NULL" : " IS NULL");
    }

    static bool IsText(const TFieldDef& def)
    {
        return def.Type == TFieldType::String || def.Type == TFieldType::Memo;
    }

    // The field as it reads: NULL text as '', NULL Booleans and numbers as 0.
    QByteArray FieldSql(const TFieldDef& def) const
    {
        const QByteArray column = TDbStorage::Quote(def.Name);
        if (IsText(def))
            return "COALESCE(" + column + ", '')";
        // Dates get no substitute, so a row with a NULL date meets neither = nor <> against a
        // given date.
        if (def.Type == TFieldType::Date || def.Type == TFieldType::DateTime)
            return column;
        return "COALESCE(" + column + ", 0)";
    }

    QByteArray Collation(const TFieldDef& def) const
    {
        return FCaseInsensitive && IsText(def) ? TDbStorage::CaseInsensitive() : QByteArray();
    }

    // The placeholders are positional: the n-th "?" takes the n-th value. Call this in the order
    // in which the results stand in the SQL.
    QByteArray Bind(const QVariant& value)
    {
        FResult.Values.push_back(value);
        return "?";
    }

    // A literal in the storage form of the field it meets.
    QVariant StorageValue(const TOperand& literal, const TFieldDef& def)
    {
        TFieldDef unlimited = def;
        // With a field size of 3 and the literal ABCDE the copy gets size 5, so a literal is never
        // longer than the definition it is converted with.
        unlimited.Size = std::max(def.Size, int(literal.Text.size()));
        TRecordBuffer cell;
        cell.Reset(1);
        try {
            // Against a text field TRUE and FALSE are ordinary words and are compared as typed.
            if (literal.Keyword && !IsText(def))
                FieldValue::SetBoolean(cell, 0, unlimited, literal.Text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0);
            else
                FieldValue::SetString(cell, 0, unlimited, literal.Text);
        } catch (const EDatabaseError& error) {
            // Raised again through Fail so that the message also quotes the filter.
            Fail(error.Message());
        }
        switch (cell.Type(0)) {
        case TCellType::Integer: return cell.Integer(0);
        case TCellType::Float: return cell.Float(0);
        case TCellType::Text: return QString::fromUtf8(cell.Bytes(0));
        default:
            // An empty literal for a number or date: as the field reads a NULL.
            if (def.Type == TFieldType::Date || def.Type == TFieldType::DateTime)
                return QString();
            return qint64(0);
        }
    }

    // Used when neither side is a field, as in 1=1, and no definition tells the type. Numbers with
    // a decimal point, or too large for 64 bits, become floating point.
    static QVariant PlainValue(const TOperand& literal)
    {
        if (literal.Keyword)
            return qint64(literal.Text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ? 1 : 0);
        if (!literal.Quoted) {
            bool ok = false;
            const qint64 whole = literal.Text.toLongLong(&ok);
            if (ok)
                return whole;
            return literal.Text.toDouble();
        }
        return literal.Text;
    }

    QByteArray Compare(const TOperand& left, const QString& op, const TOperand& right)
    {
        // The operator is one of the six spellings from ReadOperator, so it can go into the SQL
        // directly.
        const QByteArray sqlOp = op.toLatin1();
        // Parameters are bound in the order they appear, so each is made in turn.
        if (left.Type != TOperand::Field) {
            const QByteArray first = Bind(PlainValue(left));
            return "(" + first + " " + sqlOp + " " + Bind(PlainValue(right)) + ")";
        }
        const TFieldDef& def = *left.Def;
        const QByteArray lhs = FieldSql(def) + Collation(def);
        // Nothing is bound here, and the left field alone decides whether case is ignored.
        if (right.Type == TOperand::Field)
            return "(" + lhs + " " + sqlOp + " " + FieldSql(*right.Def) + ")";
        // ID='AB*' becomes a test that the first 2 characters of ID equal AB. With substr, unlike
        // LIKE, characters such as % and _ in the prefix keep their plain meaning. Other operators
        // compare the "*" literally.
        if (FPartialCompare && IsText(def) && op == QLatin1String("=") && right.Text.endsWith(QLatin1Char('*'))) {
            const QString prefix = right.Text.chopped(1);
            // The length is bound in its own statement because its "?" comes before that of the
            // prefix, and C++ does not fix the order in which the operands of + are evaluated.
            const QByteArray length = Bind(qint64(prefix.size()));
            return "(substr(" + FieldSql(def) + ", 1, " + length + ")" + Collation(def) + " = " + Bind(prefix) + ")";
        }
        return "(" + lhs + " " + sqlOp + " " + Bind(StorageValue(right, def)) + ")";
    }

    const TFieldDef* FindField(const QString& name) const
    {
        // Names match without regard to case. The result points into the table definition; null
        // means no such field, which Operand reports.
        for (const TFieldDef& field : FTable.Fields) {
            if (field.Name.compare(name, Qt::CaseInsensitive) == 0)
                return &field;
        }
        return nullptr;
    }

    const QString& FText;
    const TTableDef& FTable;
    bool FCaseInsensitive;
    bool FPartialCompare;
    // Index of the first character after the current token.
    qsizetype FPos = 0;
    int FDepth = 0;
    TLexeme FToken;
    TSqlCondition FResult;
};

} // namespace

// A blank filter gives a default-constructed condition without parsing.
TSqlCondition Translate(const QString& filter, const TTableDef& table, bool caseInsensitive, bool partialCompare)
{
    if (filter.trimmed().isEmpty())
        return {};
    return TParser(filter, table, caseInsensitive, partialCompare).Parse();
}

QString Literal(const QString& value)
{
    QString escaped = value;
    // Doubling is what ReadQuoted undoes: a"b is written as "a""b" and read back as a"b. Single
    // quotes need no change inside double ones.
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

} // namespace TableFilter
