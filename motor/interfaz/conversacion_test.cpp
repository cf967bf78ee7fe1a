/*
 * Exercises the conversation through the entry points and, where a test needs to see or prepare
 * inner state, directly through the thread's parts. Each test that touches thread state runs in a
 * new thread, so it starts without a conversation and with its counters at zero, and the exact
 * counter values below depend on that. The usual pattern is to change a setting, look at the
 * generation counter, refresh and then look at the context.
 */
#include "motor/interfaz/conversacion.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "motor/nucleo/categorias.h"
#include "motor/interfaz/estado_de_la_conversacion.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"

namespace motor {
namespace {

using prueba::en_un_hilo_nuevo;

uint64_t apagar(std::string_view t) {
  return motor_apagar_categorias(reinterpret_cast<const uint8_t*>(t.data()), t.size());
}

uint32_t generacion_de_apagadas() { return ParteDelHilo<ContadoresDeGeneracion>::leer()->apagadas; }

// Needs a conversation already started, since the pointer is dereferenced unchecked. A reference
// taken from here must not be used after a new conversation has replaced the old one.
const Conversacion& conversacion() { return *ParteDelHilo<ConversacionDelHilo>::leer()->conversacion; }

TEST(Conversacion, UnIdiomaFueraDeRangoEsIngles) {
  en_un_hilo_nuevo([] {
    EXPECT_EQ(ParteDelHilo<ConversacionDelHilo>::leer()->conversacion, nullptr);
    // 9 is out of range and falls back to 0, while 1 below is kept. The language is stored twice,
    // in the store and in the context, so both are checked.
    motor_nueva_conversacion(9);
    EXPECT_EQ(conversacion().almacen.idioma_de_las_etiquetas, 0);
    EXPECT_EQ(conversacion().contexto.idioma_de_las_etiquetas, 0);
    motor_nueva_conversacion(1);
    EXPECT_EQ(conversacion().almacen.idioma_de_las_etiquetas, 1);
    EXPECT_EQ(conversacion().contexto.idioma_de_las_etiquetas, 1);
    EXPECT_EQ(conversacion().contexto.nombre, "default-1");
  });
}

TEST(Conversacion, UnaConversacionNuevaOlvidaLaAnterior) {
  en_un_hilo_nuevo([] {
    motor_nueva_conversacion(0);
    {
      // The inner block ends this handle before the next conversation is started, which changes
      // the same part.
      auto c = ParteDelHilo<ConversacionDelHilo>::cambiar();
      AlmacenDeMarcadores& a = c->conversacion->almacen;
      a.marcador_por_valor.emplace("Ana Ruiz", "[PERSON_1]");
      a.valores.emplace("[PERSON_1]", "Ana Ruiz");
      a.contadores[categoria::kPersona] = 1;
      a.orden_de_marcadores.push_back("[PERSON_1]");
      a.olvidados.insert("Luis");
    }
    motor_nueva_conversacion(0);
    const AlmacenDeMarcadores& a = conversacion().almacen;
    EXPECT_TRUE(a.marcador_por_valor.empty());
    EXPECT_TRUE(a.valores.empty());
    EXPECT_TRUE(a.contadores.empty());
    EXPECT_TRUE(a.orden_de_marcadores.empty());
    EXPECT_TRUE(a.olvidados.empty());
  });
}

TEST(Conversacion, LasTablasDelAlmacenTienenClavesPropias) {
  en_un_hilo_nuevo([] {
    motor_nueva_conversacion(0);
    const AlmacenDeMarcadores& a = conversacion().almacen;
    // The array follows the order in which the store hands keys to its nine tables. If the first
    // k0 were 100, the last would be 108; two tables with the same key or a changed order would
    // fail the check.
    const uint64_t k[] = {a.marcador_por_valor.hash_function().claves.k0, a.valores.hash_function().claves.k0,
                          a.contadores.hash_function().claves.k0, a.textos_por_marcador.hash_function().claves.k0,
                          a.marcador_por_forma.hash_function().claves.k0,
                          a.marcador_por_variante.hash_function().claves.k0,
                          a.aprendidos_como_conjunto.hash_function().claves.k0, a.olvidados.hash_function().claves.k0,
                          a.recordados_plegados.hash_function().claves.k0};
    for (uint64_t i = 1; i < 9; ++i) EXPECT_EQ(k[i], k[0] + i);
  });
}

TEST(Conversacion, ApagarCategorias) {
  en_un_hilo_nuevo([] {
    const std::string persona(clave_de_categoria(categoria::kPersona));
    // Three pieces come out of this text: the key, a blank one that is skipped, and the key again
    // with spaces around it. The repeat is not counted, so the answer is 1.
    const std::string repetida = persona + ", ,  " + persona + " ";
    EXPECT_EQ(apagar(repetida), 1u);
    const uint32_t g = generacion_de_apagadas();
    EXPECT_EQ(g, 1u);
    EXPECT_TRUE(esta_apagada(*ParteDelHilo<CategoriasApagadas>::leer(), categoria::kPersona));
    EXPECT_FALSE(esta_apagada(*ParteDelHilo<CategoriasApagadas>::leer(), categoria::kImporte));  // the set replaces the default

    // The answer counts the categories recognised, not those changed, so it is 1 again although
    // the counter stays still.
    EXPECT_EQ(apagar(repetida), 1u);
    EXPECT_EQ(generacion_de_apagadas(), g);  // the same set again: nothing moved

    std::string minusculas = persona;
    for (char& c : minusculas) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The lower-case key matches nothing, but the call still replaces the set with an empty one,
    // which moves the counter to g + 1.
    EXPECT_EQ(apagar(minusculas), 0u);  // case matters
    EXPECT_EQ(generacion_de_apagadas(), g + 1);
    // The unknown key is passed over without rejecting the other two. This call and the empty text
    // after it each change the set, which brings the counter to g + 3.
    EXPECT_EQ(apagar(persona + "," + std::string(clave_de_categoria(categoria::kDni)) + ",NO_ES_UNA_CLAVE"), 2u);
    EXPECT_EQ(apagar(""), 0u);
    EXPECT_TRUE(ParteDelHilo<CategoriasApagadas>::leer()->vigentes().vacio());
    EXPECT_EQ(generacion_de_apagadas(), g + 3);
    // The set is already empty, so a null pointer with length zero leaves the counter where it
    // was.
    EXPECT_EQ(motor_apagar_categorias(nullptr, 0), 0u);
    EXPECT_EQ(generacion_de_apagadas(), g + 3);
  });
}

TEST(Conversacion, ApagarConTextoInvalidoNoCambiaNada) {
  en_un_hilo_nuevo([] {
    // C3 opens a two-byte sequence and 28 cannot continue it. An answer of 0 is also what a text
    // without known keys gives, so the next two checks are what show that the state was not
    // touched.
    EXPECT_EQ(apagar("\xC3\x28"), 0u);
    EXPECT_FALSE(ParteDelHilo<CategoriasApagadas>::leer()->fijadas);
    EXPECT_EQ(generacion_de_apagadas(), 0u);
  });
}

TEST(Conversacion, ElContextoSigueAlHiloEnElSiguienteRefresco) {
  en_un_hilo_nuevo([] {
    motor_nueva_conversacion(0);
    const ContextoDeTerminos* antes = conversacion().contexto.terminos.get();
    ASSERT_NE(antes, nullptr);
    // This category is switched off by default. Its absence after the refresh shows that the new
    // set replaced the default instead of being added to it.
    EXPECT_TRUE(conversacion().contexto.apagadas.contiene(categoria::kImporte));

    auto vocabulario = std::make_shared<ContextoDeTerminos>(nuevo_contexto_de_terminos(claves_frescas()));
    preparar_termino(*vocabulario, "Proyecto Ébano");
    ParteDelHilo<VocabularioGeneral>::cambiar()->contexto = vocabulario;
    // Storing the vocabulary in its part is not enough: this call builds the combined one and
    // advances the generation that the refresh looks at.
    reconstruir_vocabulario();
    apagar(clave_de_categoria(categoria::kAuHpiI));

    // Not before the next analysis refreshes it.
    EXPECT_EQ(conversacion().contexto.terminos.get(), antes);
    EXPECT_TRUE(conversacion().contexto.apagadas.contiene(categoria::kImporte));

    refrescar_contexto_de_la_conversacion();
    const Perfil& p = conversacion().contexto;
    ASSERT_EQ(p.terminos->entradas().size(), 1u);
    EXPECT_EQ(p.terminos->entradas()[0].texto, vocabulario->entradas()[0].texto);
    EXPECT_TRUE(p.apagadas.contiene(categoria::kAuHpiI));
    EXPECT_FALSE(p.apagadas.contiene(categoria::kImporte));

    // A vocabulary refresh always makes a new context object, so an unchanged address proves that
    // the step was skipped.
    const ContextoDeTerminos* refrescado = p.terminos.get();
    refrescar_contexto_de_la_conversacion();  // nothing moved: nothing changes
    EXPECT_EQ(conversacion().contexto.terminos.get(), refrescado);
  });
}

TEST(Conversacion, ElVocabularioCombinadoUneLosDos) {
  en_un_hilo_nuevo([] {
    auto despacho = std::make_shared<ContextoDeTerminos>(nuevo_contexto_de_terminos(claves_frescas()));
    preparar_termino(*despacho, "Banco Central");
    auto general = std::make_shared<ContextoDeTerminos>(nuevo_contexto_de_terminos(claves_frescas()));
    preparar_termino(*general, "Proyecto Ébano");
    ParteDelHilo<VocabularioDelDespacho>::cambiar()->contexto = despacho;
    reconstruir_vocabulario();
    EXPECT_EQ(ParteDelHilo<VocabularioCombinado>::leer()->contexto, despacho);  // one alone is shared
    ParteDelHilo<VocabularioGeneral>::cambiar()->contexto = general;
    reconstruir_vocabulario();
    const auto combinado = ParteDelHilo<VocabularioCombinado>::leer()->contexto;
    ASSERT_EQ(combinado->entradas().size(), 2u);
    EXPECT_EQ(despacho->entradas().size(), 1u);  // the office vocabulary is left as it was
    // One step for each of the two rebuilds.
    EXPECT_EQ(ParteDelHilo<ContadoresDeGeneracion>::leer()->vocabulario, 2u);

    const Perfil p = contexto_de_analisis();
    EXPECT_EQ(p.terminos->entradas().size(), 2u);
    EXPECT_NE(p.terminos.get(), combinado.get());  // a copy sharing the entries
    EXPECT_EQ(&p.terminos->entradas(), &combinado->entradas());
  });
}

TEST(Conversacion, NormalizarGruposDePaises) {
  // 64 | 1024 keeps 64, because a low bit is set and the high one is just dropped. 0xFFFFF000 has
  // no low bit set and gives 1023. 512 + 4 is 516, and its bit 2 adds bit 0, giving 517.
  const std::pair<uint32_t, uint32_t> casos[] = {
      {0, 0},         {1023, 1023}, {1024, 1023}, {0xFFFFF000u, 1023}, {2, 2},
      {4, 5},         {8, 9},       {16, 17},     {32, 33},            {64 | 1024, 64},
      {512 + 4, 517}, {1, 1},
  };
  for (const auto& [m, esperada] : casos) EXPECT_EQ(normalizar_grupos_de_paises(m), esperada) << m;
}

}  // namespace
}  // namespace motor
