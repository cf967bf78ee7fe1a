// The parts of EstadoDelMotor that hold the thread's vocabularies, imported lists and
// conversation. Kept apart from estado_del_motor.h so the frame's header stays light.
#pragma once

#include <memory>

#include "motor/interfaz/conversacion.h"

namespace motor {

struct ListaImportada;

// The user's two vocabularies as loaded, and the context made of both. Each is none until
// loaded; the combined one is shared by reference with the contexts made from it.
struct VocabularioDelDespacho {
  std::shared_ptr<const ContextoDeTerminos> contexto;
};
struct VocabularioGeneral {
  std::shared_ptr<const ContextoDeTerminos> contexto;
};
struct VocabularioCombinado {
  std::shared_ptr<const ContextoDeTerminos> contexto;
};

struct ListasImportadasDelHilo {
  std::shared_ptr<const ListaImportada> listas;
};

struct ConversacionDelHilo {
  std::unique_ptr<Conversacion> conversacion;  // none until started
};

}  // namespace motor
