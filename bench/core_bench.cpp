// Costs of the core: conversions, each calculation with its report (the window's reading of
// its fields included), the three data-file readers at their full capacity and at a tenth of it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "calc/calculations.h"
#include "data/climate_table.h"
#include "data/material_catalogue.h"
#include "data/wind_table.h"
#include "frame/text_encoding.h"
#include "frame/numbers.h"

namespace {

using namespace roofcalc;

// Each iteration parses the next of six texts (i++ % 6), so a run mixes short numbers, comma
// decimals, a long fraction and an exponent rather than timing one text.
void BM_StrToFloat(benchmark::State& state) {
  const char* texts[] = {"60", "1,2", "150", "0,13", "12345,6789", "1E-5"};
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(StrToFloat(texts[i++ % 6], ","));
}
BENCHMARK(BM_StrToFloat);

void BM_FloatToStr(benchmark::State& state) {
  const double values[] = {4569.42, 1.0 / 3.0, 85.5, 1e20, 0.0001, 546.95000000000005};
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(FloatToStr(values[i++ % 6], ","));
}
BENCHMARK(BM_FloatToStr);

// Each record is three tokens: a name, "0,38" and a value whose digits cycle through 10 to 89;
// record 3, for one, is "Region_3  0,38 0,013".
std::string windFile(size_t records) {
  std::string bytes;
  for (size_t i = 0; i < records; ++i)
    bytes += "Region_" + std::to_string(i) + "  0,38 0,0" + std::to_string(10 + i % 80) + "\r\n";
  return bytes;
}

void BM_ReadWind(benchmark::State& state) {
  // The file is built once, outside the timed loop, so only the reading is measured.
  const std::string bytes = windFile(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    // A fresh Messages each iteration keeps every run starting from the same empty state.
    Messages m;
    benchmark::DoNotOptimize(parseWindTable(bytes, ",", m));
  }
}
BENCHMARK(BM_ReadWind)->Arg(100)->Arg(1000);

// klimat.txt in code page 1251, as shipped.
void BM_ReadClimate(benchmark::State& state) {
  // Five tokens a record: the city name, a zone alternating 0 and 1, and three values.
  std::string text;
  for (int i = 0; i < state.range(0); ++i)
    text += "Город_" + std::to_string(i) + "  " + std::to_string(i % 2) + " -26 204 -2,2\r\n";
  // Converted to code page 1251 so the reader meets the bytes the shipped file holds.
  const std::string bytes = utf8ToCp1251(text);
  for (auto _ : state) {
    Messages m;
    benchmark::DoNotOptimize(parseClimateTable(bytes, ",", m));
  }
}
BENCHMARK(BM_ReadClimate)->Arg(100)->Arg(1000);

void BM_ReadMaterials(benchmark::State& state) {
  std::string text;
  // A material takes two lines: its name, then a data line of two conductivities and a density of
  // 100 + i.
  for (int i = 0; i < state.range(0); ++i)
    text += "Материал номер " + std::to_string(i) + "\r\n0,041 0,05 " + std::to_string(100 + i) +
            "\r\n";
  const std::string bytes = utf8ToCp1251(text);
  for (auto _ : state) benchmark::DoNotOptimize(parseMaterialCatalogue(bytes));
}
BENCHMARK(BM_ReadMaterials)->Arg(100)->Arg(998);

// Each registered calculation with its defaults and the shipped data: reading the fields,
// computing, the report.
void BM_Calculation(benchmark::State& state, const char* name) {
  // The window is created once, with the shipped data, before timing; only calculate() runs in the
  // loop.
  auto form = findCalculation(name)->make(",");
  Messages m;
  form->create(DataFolders{{std::filesystem::path(ROOFCALC_SHARE_DIR)}}, m);
  for (auto _ : state) benchmark::DoNotOptimize(form->calculate());
}

}  // namespace

// Calculations are registered at run time, one benchmark each, because their names come from the
// registry, not from BENCHMARK macros.
int main(int argc, char** argv) {
  for (const auto& c : roofcalc::calculations())
    benchmark::RegisterBenchmark((std::string("BM_Calculation/") + c.name).c_str(), BM_Calculation,
                                 c.name);
  // Initialize comes after registration so that benchmark flags such as a filter also reach the
  // calculations.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
