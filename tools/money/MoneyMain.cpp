// zanpo-money: amounts of play money by hand. Reads lines from standard input and prints one line for
// each (fields separated by tabs or spaces; amounts are signed decimal integers of any size):
//
//   short V S T     GetShortenMoney(S, T) of V (S, T: 0 or 1 for includeSuffix, includeThousandShort)
//   add A B         A after AddMoney(B)
//   sub A B         A after SubMoney(B)
//   compare A B     Compare(A, B, true): -1 when A > B, 0 when equal, 1 when A < B
//   mulint A K      A x K (K a 32-bit integer)
//   muldouble A M   A x M (M a real number)
//
// A malformed line prints "error: " and the reason, and the next line is read.

#include <charconv>
#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "records/Money.h"

namespace {

using Data::Money;

struct LineError {
    std::string reason;
};

Money Amount(const std::string& field) {
    auto m = Money::FromDecimalString(field);
    if (!m)
        throw LineError{"not a signed decimal integer: " + field};
    return *m;
}

bool Flag(const std::string& field) {
    if (field == "0")
        return false;
    if (field == "1")
        return true;
    throw LineError{"a flag must be 0 or 1: " + field};
}

int Int32(const std::string& field) {
    int v = 0;
    const auto r = std::from_chars(field.data(), field.data() + field.size(), v);
    if (r.ec == std::errc::result_out_of_range)
        throw LineError{"outside the 32-bit range: " + field};
    if (r.ec != std::errc() || r.ptr != field.data() + field.size())
        throw LineError{"not an integer: " + field};
    return v;
}

double Real(const std::string& field) {
    double v = 0;
    const char* begin = field.data() + (field.size() > 1 && field[0] == '+' ? 1 : 0);
    const auto r = std::from_chars(begin, field.data() + field.size(), v);
    if (r.ec != std::errc() || r.ptr != field.data() + field.size() || !std::isfinite(v)) {
        throw LineError{"not a real number: " + field};
    }
    return v;
}

std::string Run(const std::vector<std::string>& f) {
    if (f.empty())
        throw LineError{"empty line"};
    const std::string& op = f[0];
    auto need = [&](std::size_t n) {
        if (f.size() != n + 1)
            throw LineError{op + " takes " + std::to_string(n) + " fields"};
    };
    if (op == "short") {
        need(3);
        return Amount(f[1]).GetShortenMoney(Flag(f[2]), Flag(f[3]));
    }
    if (op == "add" || op == "sub") {
        need(2);
        Money a = Amount(f[1]);
        if (op == "add") {
            a.AddMoney(Amount(f[2]), false);
        } else {
            a.SubMoney(Amount(f[2]));
        }
        return a.ToDecimalString();
    }
    if (op == "compare") {
        need(2);
        return std::to_string(Money::Compare(Amount(f[1]), Amount(f[2]), true));
    }
    if (op == "mulint") {
        need(2);
        return (Amount(f[1]) * Int32(f[2])).ToDecimalString();
    }
    if (op == "muldouble") {
        need(2);
        return (Amount(f[1]) * Real(f[2])).ToDecimalString();
    }
    throw LineError{"unknown operation: " + op};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        std::cout << "usage: zanpo-money < lines\n"
                     "  short V S T | add A B | sub A B | compare A B | mulint A K | muldouble A M\n";
        return std::string(argv[1]) == "--help" ? 0 : 2;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream in(line);
        std::vector<std::string> fields;
        for (std::string f; in >> f;)
            fields.push_back(f);
        try {
            std::cout << Run(fields) << '\n';
        } catch (const LineError& e) {
            std::cout << "error: " << e.reason << '\n';
        }
    }
    return 0;
}
