// ombrix-medir-calidad: how much of the personal data of our own annotated texts the engine
// covers, and how much of what it covers is not personal data.
//
//   ombrix-medir-calidad FOLDER
//
// FOLDER holds one sub-folder per language (es, en, pt, fr, it, de) of UTF-8 texts (*.txt) in
// which every personal value is written [[KIND|value]], KIND one of PER ORG DIR TEL EMAIL FECHA
// ID OTRO. The annotations are stripped (their byte ranges kept), each text goes through
// motor_tapar in a fresh conversation, and the covered byte ranges are read back from the
// "output" text: it is the input with every covered value replaced by one marker [LABEL_n].
//
// Per language and kind it prints the token recall (words of the annotated values that lie
// wholly inside a covered range) and the share of covered words, by the kind of the marker
// that covers them, that lie in no annotated value. A word is a run of letters or digits.
// A malformed annotation, an unknown kind or an answer that cannot be aligned with its text
// stops the run with exit status 1.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "motor/interfaz/motor.h"

namespace {

constexpr std::array<std::string_view, 8> kClases = {"PER", "ORG", "DIR", "TEL", "EMAIL", "FECHA", "ID", "OTRO"};
constexpr std::array<std::string_view, 6> kIdiomas = {"es", "en", "pt", "fr", "it", "de"};

struct Rango {
  size_t inicio, fin;  // bytes, fin exclusive
  size_t clase;        // index into kClases
};

struct TextoAnotado {
  std::string texto;
  std::vector<Rango> valores;
};

struct Fallo {
  std::string motivo;
};

std::optional<size_t> clase_de(std::string_view k) {
  for (size_t i = 0; i < kClases.size(); ++i)
    if (kClases[i] == k) return i;
  return std::nullopt;
}

// Strips every [[KIND|value]], keeping the value and its byte range in the stripped text.
TextoAnotado quitar_anotaciones(std::string_view bruto) {
  TextoAnotado t;
  size_t i = 0;
  while (i < bruto.size()) {
    const size_t abre = bruto.find("[[", i);
    if (abre == std::string_view::npos) {
      t.texto.append(bruto.substr(i));
      break;
    }
    t.texto.append(bruto.substr(i, abre - i));
    const size_t barra = bruto.find('|', abre);
    const size_t cierra = bruto.find("]]", abre);
    if (barra == std::string_view::npos || cierra == std::string_view::npos || barra > cierra)
      throw Fallo{"annotation without \"|\" or \"]]\" at byte " + std::to_string(abre)};
    const std::string_view clase = bruto.substr(abre + 2, barra - abre - 2);
    const std::string_view valor = bruto.substr(barra + 1, cierra - barra - 1);
    const auto c = clase_de(clase);
    if (!c) throw Fallo{"unknown kind \"" + std::string(clase) + "\" at byte " + std::to_string(abre)};
    if (valor.empty() || valor.find("[[") != std::string_view::npos)
      throw Fallo{"empty or nested annotation at byte " + std::to_string(abre)};
    t.valores.push_back({t.texto.size(), t.texto.size() + valor.size(), *c});
    t.texto.append(valor);
    i = cierra + 2;
  }
  return t;
}

// The kind a marker label stands for (English labels: marker language 0).
size_t clase_de_etiqueta(std::string_view e) {
  if (e == "PERSON") return 0;
  if (e == "ORGANIZATION") return 1;
  if (e == "ADDRESS") return 2;
  if (e == "PHONE") return 3;
  if (e == "EMAIL") return 4;
  if (e == "DATE") return 5;
  if (e == "AMOUNT" || e == "SECRET" || e == "TERM" || e == "REMEMBERED" || e == "PENDING") return 7;
  return 6;  // identifiers: PASSPORT, IBAN, VAT_NUMBER, the country categories...
}

// The "output" string of an analysis answer, unescaped.
std::string salida_del_analisis(std::string_view json) {
  constexpr std::string_view clave = "\"output\":\"";
  const size_t p = json.rfind(clave);
  if (p == std::string_view::npos) throw Fallo{"answer without \"output\": " + std::string(json.substr(0, 200))};
  std::string s;
  for (size_t i = p + clave.size(); i < json.size(); ++i) {
    const char c = json[i];
    if (c == '"') return s;
    if (c != '\\' || i + 1 >= json.size()) {
      s.push_back(c);
      continue;
    }
    const char e = json[++i];
    switch (e) {
      case 'n': s.push_back('\n'); break;
      case 't': s.push_back('\t'); break;
      case 'r': s.push_back('\r'); break;
      case 'u':  // only \u00xx is written
        if (i + 4 >= json.size()) throw Fallo{"short \\u escape"};
        s.push_back(static_cast<char>(std::stoi(std::string(json.substr(i + 1, 4)), nullptr, 16)));
        i += 4;
        break;
      default: s.push_back(e);
    }
  }
  throw Fallo{"unterminated \"output\""};
}

struct Marcador {
  size_t inicio, fin;  // in the output
  size_t clase;
};

// Markers [LABEL_n]: a capital, then capitals (accented too), digits, "_" or "-", then "_"
// and digits.
std::vector<Marcador> marcadores(std::string_view s) {
  std::vector<Marcador> v;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '[' || i + 1 >= s.size() || s[i + 1] < 'A' || s[i + 1] > 'Z') continue;
    const size_t cierra = s.find(']', i);
    if (cierra == std::string_view::npos) break;
    const std::string_view dentro = s.substr(i + 1, cierra - i - 1);
    const size_t guion = dentro.rfind('_');
    if (guion == std::string_view::npos || guion + 1 == dentro.size()) continue;
    const std::string_view numero = dentro.substr(guion + 1);
    if (!std::all_of(numero.begin(), numero.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    const std::string_view etiqueta = dentro.substr(0, guion);
    if (!std::all_of(etiqueta.begin(), etiqueta.end(), [](char c) {
          return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || (c & 0x80);
        }))
      continue;
    v.push_back({i, cierra + 1, clase_de_etiqueta(etiqueta)});
    i = cierra;
  }
  return v;
}

// Recovers the input range each marker of `salida` replaced. The text between two markers
// is copied from the input, so each covered range ends where the next literal piece can
// start with the rest still aligning; the earliest such end wins.
class Alineador {
 public:
  Alineador(std::string_view entrada, std::string_view salida, std::vector<Marcador> m)
      : entrada_(entrada), salida_(salida), m_(std::move(m)), rangos_(m_.size()) {}

  std::optional<std::vector<Rango>> alinear() {
    if (!desde(0, 0)) return std::nullopt;
    return rangos_;
  }

 private:
  std::string_view literal(size_t k) const {  // the output text before marker k (k == size: the tail)
    const size_t a = k == 0 ? 0 : m_[k - 1].fin;
    const size_t b = k == m_.size() ? salida_.size() : m_[k].inicio;
    return salida_.substr(a, b - a);
  }

  // Marker k's literal starts at input byte p.
  bool desde(size_t k, size_t p) {
    const std::string_view l = literal(k);
    if (entrada_.substr(p, l.size()) != l) return false;
    p += l.size();
    if (k == m_.size()) return p == entrada_.size();
    if (!intentados_.insert({k, p}).second) return false;
    const std::string_view siguiente = literal(k + 1);
    for (size_t fin = p + 1; fin <= entrada_.size(); ++fin) {
      if (!siguiente.empty()) {
        fin = entrada_.find(siguiente, fin);
        if (fin == std::string_view::npos) return false;
      }
      rangos_[k] = {p, fin, m_[k].clase};
      if (desde(k + 1, fin)) return true;
    }
    return false;
  }

  std::string_view entrada_, salida_;
  std::vector<Marcador> m_;
  std::vector<Rango> rangos_;
  std::set<std::pair<size_t, size_t>> intentados_;
};

// Word ranges: runs of ASCII letters and digits and of characters from U+0080 on that are not
// Latin-1 or general punctuation (ª and º count as letters).
std::vector<std::pair<size_t, size_t>> palabras(std::string_view s) {
  std::vector<std::pair<size_t, size_t>> v;
  size_t i = 0, inicio = 0;
  bool dentro = false;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    size_t largo = 1;
    uint32_t c = b;
    if (b >= 0xF0) largo = 4, c = b & 0x07;
    else if (b >= 0xE0) largo = 3, c = b & 0x0F;
    else if (b >= 0xC0) largo = 2, c = b & 0x1F;
    for (size_t k = 1; k < largo && i + k < s.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    const bool letra = (c < 0x80 && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) ||
                       (c >= 0x80 && !(c >= 0x80 && c <= 0xBF && c != 0xAA && c != 0xBA) && c != 0xD7 && c != 0xF7 &&
                        !(c >= 0x2000 && c <= 0x206F) && !(c >= 0x20A0 && c <= 0x20CF));
    if (letra && !dentro) inicio = i, dentro = true;
    if (!letra && dentro) v.emplace_back(inicio, i), dentro = false;
    i += largo;
  }
  if (dentro) v.emplace_back(inicio, s.size());
  return v;
}

const Rango* rango_que_contiene(const std::vector<Rango>& r, size_t a, size_t b) {
  for (const Rango& x : r)
    if (x.inicio <= a && b <= x.fin) return &x;
  return nullptr;
}

struct Cuenta {
  uint64_t palabras = 0, cubiertas = 0;  // words of annotated values, and those covered
  uint64_t tapadas = 0, ajenas = 0;      // covered words, and those in no annotated value
  void sumar(const Cuenta& o) {
    palabras += o.palabras, cubiertas += o.cubiertas, tapadas += o.tapadas, ajenas += o.ajenas;
  }
};

std::string por_ciento(uint64_t a, uint64_t b) {
  if (b == 0) return "-";
  char s[16];
  std::snprintf(s, sizeof s, "%.1f%%", 100.0 * static_cast<double>(a) / static_cast<double>(b));
  return s;
}

void medir(const TextoAnotado& t, const std::vector<Rango>& tapados, std::array<Cuenta, kClases.size()>& c) {
  for (const auto& [a, b] : palabras(t.texto)) {
    const Rango* valor = rango_que_contiene(t.valores, a, b);
    const Rango* tapado = rango_que_contiene(tapados, a, b);
    if (valor) {
      ++c[valor->clase].palabras;
      if (tapado) ++c[valor->clase].cubiertas;
    }
    if (tapado) {
      ++c[tapado->clase].tapadas;
      if (!valor) ++c[tapado->clase].ajenas;
    }
  }
}

std::string leer(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::vector<Rango> tapar(const std::string& texto) {
  motor_nueva_conversacion(0);
  uint8_t* r = motor_tapar(reinterpret_cast<const uint8_t*>(texto.data()), texto.size());
  if (!r) throw Fallo{"the engine answered null"};
  uint32_t n;
  std::copy_n(r, 4, reinterpret_cast<uint8_t*>(&n));
  const std::string json(reinterpret_cast<const char*>(r) + 4, n);
  motor_liberar(r, static_cast<int64_t>(n) + 4);
  const std::string salida = salida_del_analisis(json);
  auto rangos = Alineador(texto, salida, marcadores(salida)).alinear();
  if (!rangos) throw Fallo{"the output does not align with the text"};
  return *rangos;
}

void fila(const std::string& idioma, std::string_view clase, const Cuenta& c) {
  std::printf("%-6s %-6s %9llu %9llu %8s %9llu %9llu %8s\n", idioma.c_str(), std::string(clase).c_str(),
              static_cast<unsigned long long>(c.palabras), static_cast<unsigned long long>(c.cubiertas),
              por_ciento(c.cubiertas, c.palabras).c_str(), static_cast<unsigned long long>(c.tapadas),
              static_cast<unsigned long long>(c.ajenas), por_ciento(c.ajenas, c.tapadas).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ombrix-medir-calidad FOLDER (with es/ en/ pt/ fr/ it/ de/ of annotated *.txt)\n");
    return 2;
  }
  const std::filesystem::path raiz = argv[1];
  std::printf("%-6s %-6s %9s %9s %8s %9s %9s %8s\n", "lang", "kind", "words", "covered", "recall", "covwords",
              "notpers", "share");
  Cuenta total;
  size_t textos = 0;
  for (std::string_view idioma : kIdiomas) {
    const std::filesystem::path carpeta = raiz / idioma;
    if (!std::filesystem::is_directory(carpeta)) continue;
    std::vector<std::filesystem::path> archivos;
    for (const auto& e : std::filesystem::directory_iterator(carpeta))
      if (e.is_regular_file() && e.path().extension() == ".txt") archivos.push_back(e.path());
    std::sort(archivos.begin(), archivos.end());
    std::array<Cuenta, kClases.size()> cuentas{};
    for (const auto& a : archivos) {
      try {
        const TextoAnotado t = quitar_anotaciones(leer(a));
        medir(t, tapar(t.texto), cuentas);
        ++textos;
      } catch (const Fallo& f) {
        std::fprintf(stderr, "%s: %s\n", a.string().c_str(), f.motivo.c_str());
        return 1;
      }
    }
    Cuenta del_idioma;
    for (size_t k = 0; k < kClases.size(); ++k) {
      if (cuentas[k].palabras || cuentas[k].tapadas) fila(std::string(idioma), kClases[k], cuentas[k]);
      del_idioma.sumar(cuentas[k]);
    }
    fila(std::string(idioma), "all", del_idioma);
    std::printf("%-6s %zu texts\n", std::string(idioma).c_str(), archivos.size());
    total.sumar(del_idioma);
  }
  fila("total", "all", total);
  std::printf("%-6s %zu texts\n", "total", textos);
  return textos == 0 ? 1 : 0;
}
