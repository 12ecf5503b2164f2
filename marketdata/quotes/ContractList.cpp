#include "ContractList.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string.h>

#include "StreamText.h"

namespace
{
// strcmp's order of two byte runs without a zero byte.
int CompareBytes(const char* a, int aLength, const char* b, int bLength)
{
    const int common = std::min(aLength, bLength);
    const int bytes = memcmp(a, b, (size_t)common);
    if (bytes != 0)
        return bytes;
    return aLength < bLength ? -1 : (aLength > bLength ? 1 : 0);
}

int NameAt(const CContractList::Listed& entry)
{
    return entry.codeAt + entry.codeLength + 1;
}
}

// The extra field follows the number field, which holds no "|".
int CContractList::ExtraAt(const Entry& entry) const
{
    const CString& text = m_texts[entry.text];
    const int numberAt = NameAt(entry) + entry.nameLength + 1;
    return FindStreamChar(text.GetString(), numberAt, text.GetLength(), '|') + 1;
}

const char* CContractList::Bytes(const Entry& entry, int at) const
{
    return m_texts[entry.text].GetString() + at;
}

CString CContractList::FieldText(const Entry& entry, int at, int length) const
{
    return CString(Bytes(entry, at), length);
}

ContractRecord CContractList::Record(size_t number) const
{
    const Entry& entry = m_entries[number];
    ContractRecord record;
    record.strCode = Code(number);
    record.strName = Name(number);
    record.nNumber = entry.number;
    record.strExtra = entry.extraLength < 0 ? CString("NULL") : FieldText(entry, ExtraAt(entry), entry.extraLength);
    return record;
}

CString CContractList::Code(size_t number) const
{
    return FieldText(m_entries[number], m_entries[number].codeAt, m_entries[number].codeLength);
}

CString CContractList::Name(size_t number) const
{
    return FieldText(m_entries[number], NameAt(m_entries[number]), m_entries[number].nameLength);
}

const char* CContractList::CodeBytes(size_t number, int& length) const
{
    const Entry& entry = m_entries[number];
    length = entry.codeLength;
    return Bytes(entry, entry.codeAt);
}

int CContractList::CompareCode(size_t number, const char* code, int length) const
{
    int own = 0;
    const char* bytes = CodeBytes(number, own);
    return CompareBytes(bytes, own, code, length);
}

int CContractList::FindNumber(const char* code, int length) const
{
    const auto found = std::lower_bound(m_order.begin(), m_order.end(), 0, [&](unsigned number, int) {
        return CompareCode(number, code, length) < 0;
    });
    return found != m_order.end() && CompareCode(*found, code, length) == 0 ? (int)*found : -1;
}

ContractRecord CContractList::at(LPCSTR code) const
{
    const int number = FindNumber(code, (int)strlen(code));
    if (number < 0)
        throw std::out_of_range("no contract of that code");
    return Record((size_t)number);
}

std::vector<unsigned> CContractList::SortedUnique(const CString& text, const std::vector<Listed>& listed) const
{
    const char* bytes = text.GetString();
    const auto before = [&](unsigned a, unsigned b) {
        return CompareBytes(bytes + listed[a].codeAt, listed[a].codeLength, bytes + listed[b].codeAt,
                            listed[b].codeLength) < 0;
    };
    std::vector<unsigned> sorted(listed.size());
    std::iota(sorted.begin(), sorted.end(), 0u);
    if (!std::is_sorted(sorted.begin(), sorted.end(), before))
        std::stable_sort(sorted.begin(), sorted.end(), before);
    // Equal codes stand together in list order: the last of them stays.
    size_t kept = 0;
    for (size_t i = 0; i < sorted.size(); ++i)
    {
        if (kept > 0 && !before(sorted[kept - 1], sorted[i]))
            sorted[kept - 1] = sorted[i];
        else
            sorted[kept++] = sorted[i];
    }
    sorted.resize(kept);
    return sorted;
}

void CContractList::MergeList(const CString& text, std::vector<Listed>& listed,
                              const std::function<void(size_t number)>& added)
{
    if (listed.empty())
        return;
    const unsigned textNumber = (unsigned)m_texts.size();
    m_texts.push_back(text);
    m_textUses.push_back(0);
    for (Listed& entry : listed)
        entry.text = textNumber;
    std::vector<unsigned> sorted = SortedUnique(text, listed);
    if (m_entries.empty() && sorted.size() == listed.size() && std::is_sorted(sorted.begin(), sorted.end()))
    {
        // The usual first list, in code order: its entries are the contracts as they stand.
        m_entries.swap(listed);
        m_order.swap(sorted);
        m_textUses[textNumber] = m_entries.size();
        if (added)
            for (size_t number = 0; number < m_entries.size(); ++number)
                added(number);
        listed.clear();
        return;
    }
    std::vector<unsigned> order;
    order.reserve(m_order.size() + sorted.size());
    size_t old = 0;
    for (unsigned item : sorted)
    {
        const Listed& entry = listed[item];
        const char* code = text.GetString() + entry.codeAt;
        while (old < m_order.size() && CompareCode(m_order[old], code, entry.codeLength) < 0)
            order.push_back(m_order[old++]);
        if (old < m_order.size() && CompareCode(m_order[old], code, entry.codeLength) == 0)
        {
            Entry& replaced = m_entries[m_order[old]];
            --m_textUses[replaced.text];
            replaced = entry;
            order.push_back(m_order[old++]);
        }
        else
        {
            order.push_back((unsigned)m_entries.size());
            m_entries.push_back(entry);
            if (added)
                added(m_entries.size() - 1);
        }
        ++m_textUses[textNumber];
    }
    while (old < m_order.size())
        order.push_back(m_order[old++]);
    m_order.swap(order);
    listed.clear();
    DropUnusedTexts();
}

void CContractList::DropUnusedTexts()
{
    for (size_t text = 0; text < m_texts.size(); ++text)
        if (m_textUses[text] == 0)
            m_texts[text].Empty();
}

void CContractList::Add(const ContractRecord& record)
{
    // Laid out as a list's item: each field followed by a separator.
    const CString text = record.strCode + "|" + record.strName + "||" + record.strExtra;
    std::vector<Listed> listed(1);
    listed[0].codeLength = record.strCode.GetLength();
    listed[0].nameLength = record.strName.GetLength();
    listed[0].extraLength = record.strExtra.GetLength();
    listed[0].number = record.nNumber;
    MergeList(text, listed);
}
