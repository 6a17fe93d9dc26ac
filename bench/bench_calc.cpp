// The calculator's bad inputs: how long the number of a huge clipboard or pasted text takes to
// read (the window waits for it), and a function key and an operation for scale.
#include <benchmark/benchmark.h>

#include <QString>

#include "tools/calcmath.h"

namespace {

void BM_ClipboardOf50MBWithANumberFirst(benchmark::State& state) {
    const QString text = QStringLiteral("3,5 kg ") + QString(50 << 20, QLatin1Char('x'));
    for (auto _ : state) benchmark::DoNotOptimize(tools::NumberFromClipboardText(text));
}
BENCHMARK(BM_ClipboardOf50MBWithANumberFirst)->Unit(benchmark::kMillisecond);

void BM_ClipboardOf50MBOfDigits(benchmark::State& state) {
    const QString text(50 << 20, QLatin1Char('9'));
    for (auto _ : state) benchmark::DoNotOptimize(tools::NumberFromClipboardText(text));
}
BENCHMARK(BM_ClipboardOf50MBOfDigits)->Unit(benchmark::kMillisecond);

void BM_ReadTenThousandDigits(benchmark::State& state) {
    const QString text(10000, QLatin1Char('7'));
    for (auto _ : state) benchmark::DoNotOptimize(tools::CalcRead(text));
}
BENCHMARK(BM_ReadTenThousandDigits)->Unit(benchmark::kMicrosecond);

void BM_Arcsine(benchmark::State& state) {
    const QString display = QStringLiteral("0.5");
    for (auto _ : state) benchmark::DoNotOptimize(tools::CalcFunctionText(tools::CalcFunction::Asin, display));
}
BENCHMARK(BM_Arcsine)->Unit(benchmark::kMicrosecond);

void BM_HexadecimalRoundTrip(benchmark::State& state) {
    const QString display = QStringLiteral("-123456");
    for (auto _ : state) {
        const auto hex = tools::ConvertDisplayBase(display, tools::CalcBase::Decimal, tools::CalcBase::Hexadecimal);
        benchmark::DoNotOptimize(tools::ConvertDisplayBase(*hex, tools::CalcBase::Hexadecimal, tools::CalcBase::Decimal));
    }
}
BENCHMARK(BM_HexadecimalRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
